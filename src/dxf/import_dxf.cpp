#include "dxf/import_dxf.h"

#include "dxf/outline_arcs.h"

#include "pilecap/layouts.h"
#include "pilecap/outline_check.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace dxf {

namespace {

using std::to_string;

// Numbers in messages as the grids show them.
std::string numero(double value)
{
    return platform::formatGeneral(value, '.');
}

std::string quoted(const std::string &text)
{
    return platform::quotedText(text);
}

// The last polyline whose first vertex lies on the outline layer.
const TPoligonoSingolo *contornoDi(const TReadDXF &lettore)
{
    const TPoligonoSingolo *scelto = nullptr;
    for (const TPoligonoSingolo &p : lettore.poligoni)
        if (!p.empty() && dxf_chiave(p.front().layer) == lettore.layer_contorno)
            scelto = &p;
    return scelto;
}

// The POLYLINE entity of one of the reader's polylines.
const TPolilinea &testataDi(const TReadDXF &lettore, const TPoligonoSingolo &contorno)
{
    return lettore.polilinee[std::size_t(&contorno - lettore.poligoni.data())];
}

// The unit codes of $INSUNITS, by name; codes 0 (no unit) and 6 (metres)
// are never named.
std::string nomeUnita(int codice)
{
    static const char *const nomi[] = {
        "",           "pollici",      "piedi",     "miglia",             "millimetri",
        "centimetri", "metri",        "chilometri", "micropollici",      "millesimi di pollice",
        "iarde",      "ångström",     "nanometri",  "micron",            "decimetri",
        "decametri",  "ettometri",    "gigametri",  "unità astronomiche", "anni luce",
        "parsec"}; // codes 0 to 20, five a row
    if (codice < 1 || codice >= int(std::size(nomi)))
        return {};
    return nomi[codice];
}

// Coordinates are taken as metres: a drawing that says it is in another unit
// would come in scaled. No $INSUNITS (R12), 0 (no unit) and 6 (metres) pass.
std::string unitaNonMetri(const TReadDXF &lettore)
{
    if (lettore.riga_insunits == 0)
        return {};
    int codice = -1;
    const bool intero = platform::tryToInt(lettore.insunits, codice);
    if (intero && (codice == 0 || codice == 6))
        return {};
    const std::string riga = to_string(lettore.riga_insunits);
    if (const std::string nome = intero ? nomeUnita(codice) : std::string(); !nome.empty())
        return "il disegno è in " + nome + " ($INSUNITS = " + lettore.insunits + " alla riga " +
               riga + "), non in metri: salvarlo con unità di misura metri.";
    return "il disegno dichiara l'unità di misura di codice " +
           (intero ? lettore.insunits : quoted(lettore.insunits)) + " ($INSUNITS alla riga " +
           riga + "), non i metri: salvarlo con unità di misura metri.";
}

// "a", "a e b", "a, b e c".
std::string elenco(const std::vector<std::string> &parti, const char *separatore)
{
    std::string out;
    for (std::size_t k = 0; k < parti.size(); ++k) {
        if (k > 0)
            out += k + 1 == parti.size() ? " e " : separatore;
        out += parti[k];
    }
    return out;
}

// "manca la coordinata x (codice 10)", "mancano ... e il raggio (codice 40)";
// empty when the entity has all it needs.
std::string mancanti(const TVertex &v, bool cerchio)
{
    std::vector<std::string> parti;
    if (v.cod10 != 10)
        parti.push_back("la coordinata x (codice 10)");
    if (v.cod20 != 20)
        parti.push_back("la coordinata y (codice 20)");
    if (cerchio && v.cod40 != 40)
        parti.push_back("il raggio (codice 40)");
    if (parti.empty())
        return {};
    return (parti.size() == 1 ? "manca " : "mancano ") + elenco(parti, ", ");
}

std::string fuoriPianta(const Estrusione &e)
{
    return " non sta nel piano della pianta (direzione di estrusione " + numero(e.x) + ", " +
           numero(e.y) + ", " + numero(e.z) + "): disegnare i pali e il contorno in pianta.";
}

std::string nomeContorno(const TPolilinea &p)
{
    return "il contorno sul layer P1 (POLYLINE alla riga " + to_string(p.riga) + ")";
}

// A mesh is no outline, and an outline drawn in another plane is not the plan.
std::string polilineaNonValida(const TPolilinea &p)
{
    if (p.flag & (TPolilinea::flag_mesh | TPolilinea::flag_polyface))
        return nomeContorno(p) + " è una mesh " +
               (p.flag & TPolilinea::flag_polyface ? "polyface" : "poligonale") +
               " (codice 70 = " + to_string(p.flag) +
               "), non una polilinea: disegnare il contorno come polilinea 2D.";
    // A 3D polyline's vertices are in plan coordinates whatever its direction.
    if (!(p.flag & TPolilinea::flag_3d) && verso_estrusione(p.estrusione) == 0)
        return nomeContorno(p) + fuoriPianta(p.estrusione);
    return {};
}

// The outline must enclose the slab: a crossing one or one without area
// gives the run a wrong weight and wrong moments. A side is named by the
// corners the user drew, an arc as an arc.
std::string contornoSenzaArea(const std::vector<VerticeDisegnato> &angoli,
                              const std::vector<PuntoContorno> &punti, const TPolilinea &p)
{
    std::vector<double> x, y;
    for (const PuntoContorno &q : punti) {
        x.push_back(q.x);
        y.push_back(q.y);
    }
    const pilecap::DifettoContorno d = pilecap::difetto_contorno(x, y);
    using Tipo = pilecap::DifettoContorno::Tipo;
    if (d.tipo == Tipo::area_nulla)
        return nomeContorno(p) + " ha area nulla: i suoi vertici stanno su una retta.";
    if (d.tipo != Tipo::lati_incrociati)
        return {};
    const auto lato = [&](const pilecap::DifettoContorno::Lato &l) {
        const std::size_t da = punti[l.da].lato;
        if (angoli[da].bulge != 0)
            return "l'arco tra i vertici alle righe " + to_string(angoli[da].riga) + " e " +
                   to_string(angoli[(da + 1) % angoli.size()].riga);
        return "il lato tra i vertici alle righe " + to_string(angoli[da].riga) + " e " +
               to_string(angoli[punti[l.a].lato].riga);
    };
    return nomeContorno(p) + " non racchiude un'area: " + lato(d.primo) + " tocca o incrocia " +
           lato(d.secondo) + ".";
}

// The outline as it comes into the grid, in `punti`, or why it cannot.
std::string contornoCheEntra(const TReadDXF &lettore, const TPoligonoSingolo &contorno,
                             std::vector<PuntoContorno> &punti)
{
    const TPolilinea &p = testataDi(lettore, contorno);
    const std::vector<VerticeDisegnato> angoli =
        vertici_distinti(contorno, (p.flag & TPolilinea::flag_chiusa) != 0);
    const std::size_t massimo = std::size_t(pilecap::kMaxVerticiCustom);
    if (angoli.size() > massimo)
        return "il contorno sul layer P1 ha " + to_string(angoli.size()) +
               " vertici: un plinto disegnato ne ha al massimo " + to_string(massimo) + ".";
    if (!contorno_con_archi(angoli, massimo, punti))
        return "il contorno sul layer P1 ha più di " + to_string(massimo) +
               " vertici una volta diviso ogni arco in lati che se ne scostano al più di un "
               "millimetro: un plinto disegnato ne ha al massimo " +
               to_string(massimo) + ".";
    return contornoSenzaArea(angoli, punti, p);
}

// The layer a block's entities on layer 0 take where it is placed: ours
// only through an INSERT on PALO or P1.
enum class Classe { altro, pali, contorno };

// A block as model space places it: by which INSERT, through which blocks,
// on which layer.
struct Collocazione {
    std::size_t blocco = 0;
    Classe classe = Classe::altro;
    int padre = -1;       // the placement of the block whose INSERT places it; -1: model space
    int riga_inserto = 0; // that INSERT's line
    int riga_layer = 0;   // the INSERT that gives `classe`; 0 for altro
};

// The drawing's blocks by name (CAD compares names without case); of two
// definitions of one name, the first.
using Nomi = std::unordered_map<std::string, std::size_t>;

Nomi nomiDeiBlocchi(const TReadDXF &lettore)
{
    Nomi nomi;
    for (std::size_t k = 0; k < lettore.blocchi.size(); ++k)
        nomi.emplace(dxf_chiave(lettore.blocchi[k].nome), k);
    return nomi;
}

// The class of an INSERT's own layer, given as dxf_chiave gives it.
Classe classeDi(const std::string &layer)
{
    if (layer == "PALO")
        return Classe::pali;
    if (layer == "P1")
        return Classe::contorno;
    return Classe::altro;
}

// What a search through the blocks looks for: piles, the outline or either.
struct Cercati {
    bool pali = true;
    bool contorno = true;
};

// The first entity of the block that CAD shows as a pile or outline sought,
// where the block is placed on a layer of `classe`; null for none.
const TReadDXF::EntitaInBlocco *entitaNostra(const TReadDXF::Blocco &b, Classe classe,
                                             Cercati cercati)
{
    const TReadDXF::EntitaInBlocco *primo = nullptr;
    const auto prendi = [&primo](const TReadDXF::EntitaInBlocco &e) {
        if (e.riga != 0 && (!primo || e.riga < primo->riga))
            primo = &e;
    };
    if (cercati.pali) {
        prendi(b.palo);
        if (classe == Classe::pali)
            prendi(b.palo_layer0);
    }
    if (cercati.contorno) {
        prendi(b.contorno);
        if (classe == Classe::contorno)
            prendi(b.contorno_layer0);
    }
    return primo;
}

// What the user does about the blocks, from the one model space places to
// the one holding the entity: each explosion brings the next to model space.
std::string esplodere(const TReadDXF &lettore, const std::vector<std::size_t> &catena)
{
    const auto nome = [&](std::size_t k) { return quoted(lettore.blocchi[catena[k]].nome); };
    std::string quali;
    if (catena.size() == 1) {
        quali = "il blocco " + nome(0);
    } else {
        std::vector<std::string> nomi;
        for (std::size_t k = 0; k < catena.size(); ++k)
            nomi.push_back(nome(k));
        // A message of bounded size, however deep the nesting.
        if (nomi.size() > 4) {
            nomi.erase(nomi.begin() + 2, nomi.end() - 1);
            nomi.insert(nomi.begin() + 2, "…");
        }
        quali = "in quest'ordine i blocchi " + elenco(nomi, ", ");
    }
    return "esplodere " + quali + " nel programma CAD e salvare di nuovo il disegno.";
}

// A block holding an entity of ours where the drawing places it: the
// placements down to it, the one that holds it, and the entity.
struct Trovato {
    std::vector<Collocazione> posti;
    int indice = -1; // in posti; -1: none found
    const TReadDXF::EntitaInBlocco *entita = nullptr;

    // The blocks from the one a root INSERT places in, and that INSERT's line.
    std::vector<std::size_t> catena(int &riga_inserto) const
    {
        std::vector<std::size_t> blocchi;
        for (int k = indice; k >= 0; k = posti[std::size_t(k)].padre) {
            blocchi.push_back(posti[std::size_t(k)].blocco);
            riga_inserto = posti[std::size_t(k)].riga_inserto;
        }
        std::reverse(blocchi.begin(), blocchi.end());
        return blocchi;
    }
};

// How a message names an entity of a block: on the layer of piles or of
// the outline, or on layer 0.
std::string nomeEntita(const TReadDXF::EntitaInBlocco &e, bool layer0)
{
    using Tipo = TReadDXF::EntitaInBlocco::Tipo;
    const std::string riga = to_string(e.riga);
    const std::string contorno = "il contorno sul layer P1";
    switch (e.tipo) {
    case Tipo::cerchio:
        return std::string("il cerchio sul layer ") + (layer0 ? "0" : "PALO") + " alla riga " +
               riga;
    case Tipo::polilinea:
        return (layer0 ? "la polilinea sul layer 0" : contorno) + " (POLYLINE alla riga " + riga +
               ")";
    case Tipo::lwpolilinea:
        return (layer0 ? "la polilinea leggera sul layer 0" : contorno) +
               " (LWPOLYLINE alla riga " + riga + ")";
    case Tipo::vertice:
        return std::string("il vertice sul layer ") + (layer0 ? "0" : "P1") + " alla riga " + riga;
    }
    return {};
}

std::string entitaCollocata(const TReadDXF &lettore, const Trovato &trovato)
{
    int riga_inserto = 0;
    const std::vector<std::size_t> catena = trovato.catena(riga_inserto);
    const TReadDXF::EntitaInBlocco &e = *trovato.entita;
    const Collocazione &posto = trovato.posti[std::size_t(trovato.indice)];
    const TReadDXF::Blocco &interno = lettore.blocchi[posto.blocco];
    const TReadDXF::Blocco &esterno = lettore.blocchi[catena.front()];
    const bool layer0 = &e == &interno.palo_layer0 || &e == &interno.contorno_layer0;
    std::string testo = nomeEntita(e, layer0);
    if (layer0)
        testo += std::string(", che nel programma CAD prende il layer ") +
                 (posto.classe == Classe::pali ? "PALO" : "P1") + " dall'INSERT alla riga " +
                 to_string(posto.riga_layer) + ",";
    testo += " sta nel blocco " + quoted(interno.nome) + " (BLOCK alla riga " +
             to_string(interno.riga) + ")";
    if (catena.size() > 1)
        testo += ", contenuto nel blocco " + quoted(esterno.nome) + " (BLOCK alla riga " +
                 to_string(esterno.riga) + ")";
    return testo + ", che il disegno inserisce con l'INSERT alla riga " + to_string(riga_inserto) +
           "; il programma non legge i blocchi: " + esplodere(lettore, catena);
}

// Follows the blocks that `radici` place, directly or through other blocks,
// to the first that holds a pile or an outline sought.
Trovato cercaNeiBlocchi(const TReadDXF &lettore, const std::vector<TReadDXF::Inserimento> &radici,
                        Cercati cercati)
{
    Trovato trovato;
    if (radici.empty() || lettore.blocchi.empty())
        return trovato;
    const Nomi nomi = nomiDeiBlocchi(lettore);
    // Each block is visited once for each layer it may be placed on: the
    // work stays linear, and a block that places itself ends.
    std::vector<Collocazione> &posti = trovato.posti;
    std::vector<int> visto(lettore.blocchi.size() * 3, -1);
    std::vector<int> da_vedere;
    const auto colloca = [&](const TReadDXF::Inserimento &i, int padre) {
        const auto trovato = nomi.find(dxf_chiave(i.blocco));
        if (trovato == nomi.end())
            return;
        // On layer 0 inside a block, the layer the block itself takes; in
        // model space layer 0 is only layer 0.
        const std::string layer = dxf_chiave(i.layer);
        const Collocazione *eredita = padre >= 0 && layer == "0" ? &posti[std::size_t(padre)]
                                                                 : nullptr;
        const Classe classe = eredita ? eredita->classe : classeDi(layer);
        int &segno = visto[trovato->second * 3 + std::size_t(classe)];
        if (segno >= 0)
            return;
        const int riga_layer = classe == Classe::altro ? 0 : eredita ? eredita->riga_layer : i.riga;
        segno = int(posti.size());
        posti.push_back({trovato->second, classe, padre, i.riga, riga_layer});
        da_vedere.push_back(segno);
    };
    for (const TReadDXF::Inserimento &i : radici) {
        colloca(i, -1);
        while (!da_vedere.empty()) {
            const int k = da_vedere.back();
            da_vedere.pop_back();
            const Collocazione posto = posti[std::size_t(k)];
            const TReadDXF::Blocco &b = lettore.blocchi[posto.blocco];
            if (const TReadDXF::EntitaInBlocco *e = entitaNostra(b, posto.classe, cercati)) {
                trovato.indice = k;
                trovato.entita = e;
                return trovato;
            }
            // In reverse, so that the first INSERT of the block is seen first.
            for (auto j = b.inserimenti.rbegin(); j != b.inserimenti.rend(); ++j)
                colloca(*j, k);
        }
    }
    return trovato;
}

// The reader does not insert blocks: a pile or an outline that model space
// shows through a block, directly or through other blocks, would be missing
// where the drawing places it. A definition placed nowhere is no part of the
// drawing (what is left of a block the user exploded).
std::string bloccoCollocato(const TReadDXF &lettore)
{
    const Trovato trovato = cercaNeiBlocchi(lettore, lettore.inserimenti, {});
    if (!trovato.entita)
        return {};
    return entitaCollocata(lettore, trovato);
}

// The first block a sheet places, directly or through other blocks, that
// shows the piles or the outline sought, as the user finds it on the sheet:
// ", nel blocco "X" inserito con l'INSERT alla riga N", and that INSERT's
// line; 0 for none.
struct BloccoInCarta {
    int riga = 0;
    std::string testo;
};

BloccoInCarta bloccoInCarta(const TReadDXF &lettore, Cercati cercati)
{
    const Trovato trovato = cercaNeiBlocchi(lettore, lettore.inserimenti_carta, cercati);
    if (!trovato.entita)
        return {};
    BloccoInCarta b;
    const std::vector<std::size_t> catena = trovato.catena(b.riga);
    b.testo = ", nel blocco " + quoted(lettore.blocchi[catena.front()].nome) +
              " inserito con l'INSERT alla riga " + to_string(b.riga);
    return b;
}

// Piles or an outline that only paper space holds, loose or through a block,
// the first in the file named; empty when it holds none.
std::string soloInCarta(const TReadDXF &lettore, bool pali)
{
    const int sciolto = pali ? lettore.riga_palo_carta : lettore.riga_contorno_carta;
    const BloccoInCarta blocco = bloccoInCarta(lettore, {pali, !pali});
    const bool primo_sciolto = sciolto > 0 && (blocco.riga == 0 || sciolto < blocco.riga);
    if (!primo_sciolto && blocco.riga == 0)
        return {};
    if (pali)
        return "i cerchi sul layer PALO (pali) stanno nello spazio carta" +
               (primo_sciolto ? " (il primo alla riga " + to_string(sciolto) + ")"
                              : blocco.testo) +
               ", non nello spazio modello: spostarli nello spazio modello";
    return "il contorno sul layer P1" +
           (primo_sciolto ? " (POLYLINE alla riga " + to_string(sciolto) + ")" : std::string()) +
           " sta nello spazio carta" + (primo_sciolto ? std::string() : blocco.testo) +
           ", non nello spazio modello: spostarlo nello spazio modello";
}

// What in the entities read would put a wrong cap into the grids; else the
// outline as it comes in, in `punti`.
std::string entitaNonValide(const TReadDXF &lettore, const TPoligonoSingolo *contorno,
                            std::vector<PuntoContorno> &punti)
{
    if (contorno)
        if (std::string testata = polilineaNonValida(testataDi(lettore, *contorno));
            !testata.empty())
            return testata;
    // The scanner keeps no coordinates of a vertex on another layer, which
    // would come in at 0, 0; one on P1 must have both coordinates.
    if (contorno)
        for (const TVertex &v : *contorno) {
            if (v.cod8 != 8)
                return "il vertice alla riga " + to_string(v.riga) +
                       " del contorno sul layer P1 sta su un altro layer: tutti i vertici del "
                       "contorno devono stare sul layer P1.";
            if (const std::string manca = mancanti(v, false); !manca.empty())
                return "il vertice alla riga " + to_string(v.riga) +
                       " del contorno sul layer P1 è incompleto: " + manca + ".";
        }
    for (const TVertex &c : lettore.cerchi_pali) {
        const std::string cerchio = "il cerchio sul layer PALO alla riga " + to_string(c.riga);
        if (const std::string manca = mancanti(c, true); !manca.empty())
            return cerchio + " è incompleto: " + manca + ".";
        if (!(c.raggio > 0))
            return cerchio + " ha raggio " + numero(c.raggio) +
                   ": il raggio di un palo deve essere maggiore di zero.";
        if (verso_estrusione(c.estrusione) == 0)
            return cerchio + fuoriPianta(c.estrusione);
    }
    // The run takes no more than these: refused here, where the user sees why.
    if (const std::size_t m = lettore.cerchi_pali.size(); m > std::size_t(pilecap::kMaxPaliCustom))
        return "il disegno ha " + to_string(m) +
               " cerchi sul layer PALO: un plinto disegnato ha al massimo " +
               to_string(pilecap::kMaxPaliCustom) + " pali.";
    if (contorno)
        return contornoCheEntra(lettore, *contorno, punti);
    return {};
}

// Why the drawing read gives no pile cap, or an empty text and the outline
// as it comes in, in `punti`.
std::string motivoRifiuto(const TReadDXF &lettore, const TPoligonoSingolo *contorno,
                          const std::string &nome, std::vector<PuntoContorno> &punti)
{
    using Motivo = TReadDXF::Interruzione::Motivo;
    const TReadDXF::Interruzione &stop = lettore.interruzione;
    if (stop.motivo == Motivo::file_non_aperto)
        return "Impossibile leggere il file DXF \"" + nome + "\".";
    const std::string premessa = "Il file DXF \"" + nome + "\" non è stato caricato: ";
    if (stop.motivo == Motivo::dxf_binario)
        return premessa + "il file è un DXF binario, che il programma non legge: salvare il "
                          "disegno come DXF ASCII nel formato AutoCAD R12.";
    if (stop.motivo == Motivo::valore_non_numerico)
        return premessa + "alla riga " + to_string(stop.riga) + " il valore " +
               quoted(stop.testo) +
               " non è un numero (il separatore decimale del DXF è il punto).";
    if (const std::string unita = unitaNonMetri(lettore); !unita.empty())
        return premessa + unita;
    // A file cut short may end inside an entity that looks whole.
    if (lettore.riga_eof == 0) {
        if (lettore.ultima_riga == 0)
            return premessa + "il file è vuoto.";
        return premessa + "il file termina alla riga " + to_string(lettore.ultima_riga) +
               " senza la riga finale EOF: il disegno è incompleto o troncato.";
    }
    if (const std::string blocco = bloccoCollocato(lettore); !blocco.empty())
        return premessa + blocco;
    if (!contorno && lettore.riga_lwpolilinea > 0)
        return premessa + "il contorno sul layer P1 è una polilinea leggera (LWPOLYLINE alla "
                          "riga " +
               to_string(lettore.riga_lwpolilinea) +
               "), che il programma non legge: salvare il disegno nel formato AutoCAD R12 DXF.";
    if (const std::string entita = entitaNonValide(lettore, contorno, punti); !entita.empty())
        return premessa + entita;
    // What paper space holds instead is named in CAD's own words: there the
    // user moves it.
    std::vector<std::string> assenti;
    bool in_carta = false;
    const auto manca = [&](bool pali, const char *nessuno) {
        std::string carta = soloInCarta(lettore, pali);
        in_carta = in_carta || !carta.empty();
        assenti.push_back(carta.empty() ? nessuno : std::move(carta));
    };
    if (!contorno)
        manca(false, "nessuna polilinea sul layer P1 (contorno della suola)");
    if (lettore.cerchi_pali.empty())
        manca(true, "nessun cerchio sul layer PALO (pali)");
    if (assenti.empty())
        return {};
    // Two instructions read apart; two absences read as one.
    std::string testo = assenti.front();
    if (assenti.size() == 2)
        testo += (in_carta ? "; " : " e ") + assenti.back();
    return premessa + testo + ".";
}

} // namespace

ImportDXF esito_dxf(const TReadDXF &lettore, const std::string &nome)
{
    ImportDXF esito;
    std::vector<PuntoContorno> punti;
    esito.rifiuto = motivoRifiuto(lettore, contornoDi(lettore), nome, punti);
    if (!esito.rifiuto.empty())
        return esito;
    for (const PuntoContorno &q : punti)
        esito.contorno.push_back({q.x, q.y});
    for (const TVertex &c : lettore.cerchi_pali)
        esito.pali.push_back({c.x, c.y, 2 * c.raggio});
    return esito;
}

ImportDXF importa_dxf(TReadDXF &lettore, const std::string &percorso, const std::string &nome)
{
    lettore.leggi_dxf(percorso);
    return esito_dxf(lettore, nome);
}

} // namespace dxf
