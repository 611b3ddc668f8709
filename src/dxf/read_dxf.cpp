#include "dxf/read_dxf.h"

#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A group code that is not an integer takes a value no branch below handles.
constexpr int codice_ignoto = -1;

// Longer than any integer with its blanks: such a line is no group code, and
// a damaged one of megabytes is not copied to find that out.
constexpr std::size_t lunghezza_massima_intero = 32;

// The first bytes of every binary DXF file.
constexpr std::string_view sentinella_binaria("AutoCAD Binary DXF\r\n\x1a\0", 22);

// Vertex flags (group code 70 of a VERTEX).
constexpr int vertice_controllo_spline = 16;
constexpr int vertice_mesh = 64;
constexpr int vertice_polyface = 128;

// Within a billionth of its length of the z axis, a direction is along it:
// writers compute it and may leave round-off in the other two components.
constexpr double tolleranza_direzione = 1e-9;

std::string_view tagliata(std::string_view riga)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!riga.empty() && blank(riga.front()))
        riga.remove_prefix(1);
    while (!riga.empty() && blank(riga.back()))
        riga.remove_suffix(1);
    return riga;
}

// `t` (trimmed) equals `chiave` (upper case) with a to z upper-cased.
bool uguale(std::string_view t, std::string_view chiave)
{
    if (t.size() != chiave.size())
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != chiave[i])
            return false;
    }
    return true;
}

} // namespace

int verso_estrusione(const Estrusione &e)
{
    const double lunghezza = std::hypot(e.x, e.y, e.z);
    if (!(lunghezza > 0) || !std::isfinite(lunghezza))
        return 0;
    if (std::hypot(e.x, e.y) > tolleranza_direzione * lunghezza)
        return 0;
    return e.z > 0 ? 1 : -1;
}

std::string dxf_trim(std::string_view riga)
{
    return std::string(tagliata(riga));
}

std::string dxf_chiave(std::string_view riga)
{
    std::string t = dxf_trim(riga);
    for (char &c : t)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return t;
}

TReadDXF::TReadDXF() = default;

TReadDXF::~TReadDXF() = default;

void TReadDXF::inizia_lettura()
{
    codice_gruppo = -1;
    cerchi_pali.clear();
    poligoni.clear();
    polilinee.clear();
    interruzione = {};
    ultima_riga = 0;
    riga_eof = 0;
    insunits.clear();
    riga_insunits = 0;
    riga_lwpolilinea = 0;
    blocchi.clear();
    inserimenti.clear();
    riga_palo_carta = 0;
    riga_contorno_carta = 0;
    inserimenti_carta.clear();
    riga_corrente = 0;
    in_polilinea = false;
    entita = Entita::nessuna;
    dentro_blocco = false;
    luogo_blocco = Luogo::blocco;
    luogo_polilinea = Luogo::modello;
    riga_polilinea = 0;
    dopo_insunits = false;
}

bool TReadDXF::leggi_dxf(const std::string &nome_file)
{
    inizia_lettura();
    std::ifstream file(nome_file, std::ios::binary);
    // A folder opens as a stream of a size no memory holds.
    std::error_code errore;
    if (!file || std::filesystem::is_directory(nome_file, errore)) {
        interruzione.motivo = Interruzione::Motivo::file_non_aperto;
        return false;
    }
    // Read at its size in one piece: growing a string as it comes would hold
    // up to twice the file for a moment.
    std::string testo;
    file.seekg(0, std::ios::end);
    const std::streamoff dimensione = file.tellg();
    file.seekg(0, std::ios::beg);
    if (dimensione >= 0 && file) {
        testo.resize(std::size_t(dimensione));
        file.read(testo.data(), dimensione);
        testo.resize(std::size_t(file.gcount()));
        if (!file.bad() && file.peek() != std::ifstream::traits_type::eof()) // it grew meanwhile
            testo.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else { // not a file of known size (a pipe): as it comes
        file.clear();
        testo.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (file.bad()) {
        interruzione.motivo = Interruzione::Motivo::file_non_aperto;
        return false;
    }
    return leggi_testo(testo);
}

bool TReadDXF::leggi_testo(std::string_view testo)
{
    inizia_lettura();
    if (testo.substr(0, sentinella_binaria.size()) == sentinella_binaria) {
        interruzione = {Interruzione::Motivo::dxf_binario, 1, {}};
        return false;
    }
    bool valore_atteso = false; // the line read next is the value of codice_gruppo
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        // A line ends at CR LF, LF or CR; a last line without one still counts.
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        std::size_t seguente = testo.size();
        if (fine == std::string_view::npos) {
            fine = testo.size();
        } else {
            seguente = fine + 1;
            if (testo[fine] == '\r' && seguente < testo.size() && testo[seguente] == '\n')
                ++seguente;
        }
        const std::string_view t = tagliata(testo.substr(inizio, fine - inizio));
        inizio = seguente;
        ++riga_corrente;

        if (!t.empty())
            ultima_riga = riga_corrente;
        if (!valore_atteso) {
            valore_atteso = true;
            if (!leggi_intero(t, codice_gruppo))
                codice_gruppo = codice_ignoto;
            continue;
        }
        valore_atteso = false;
        if (!leggi_coppia(t))
            return false;
        // The drawing ends here: what follows (blank lines, a DOS end-of-file
        // mark, text, a second drawing) is not CAD's.
        if (codice_gruppo == 0 && uguale(t, "EOF")) {
            riga_eof = riga_corrente;
            return true;
        }
    }
    return chiudi_entita();
}

bool TReadDXF::leggi_coppia(std::string_view valore)
{
    // $INSUNITS is the value of a group code 9; its unit code follows under
    // group code 70.
    const bool unita = dopo_insunits;
    dopo_insunits = codice_gruppo == 9 && uguale(valore, "$INSUNITS");
    if (unita && codice_gruppo == 70 && !valore.empty()) { // a blank value declares nothing
        insunits = std::string(valore);
        riga_insunits = riga_corrente;
    }

    if (codice_gruppo == 0) {
        if (!chiudi_entita())
            return false;
        inizia_entita(valore);
        return true;
    }
    if (entita == Entita::nessuna)
        return true;
    Codice codice = numero_codici;
    switch (codice_gruppo) {
    case 2: codice = c2; break;
    case 8: codice = c8; break;
    case 10: codice = c10; break;
    case 20: codice = c20; break;
    case 30: codice = c30; break;
    case 40: codice = c40; break;
    case 42: codice = c42; break;
    case 67: codice = c67; break;
    case 70: codice = c70; break;
    case 210: codice = c210; break;
    case 220: codice = c220; break;
    case 230: codice = c230; break;
    default: return true;
    }
    valori[codice] = {valore, riga_corrente}; // a repeated code: the last one counts
    return true;
}

void TReadDXF::apri_blocco(bool aperto)
{
    dentro_blocco = aperto;
    // Until its name is known (its group code 2), a block holds nothing of ours.
    luogo_blocco = Luogo::quota;
    // A polyline does not run across the bounds of a block.
    in_polilinea = false;
}

namespace {

// `testo` starts with `prefisso` (upper case), with a to z upper-cased.
bool inizia_con(std::string_view testo, std::string_view prefisso)
{
    return testo.size() >= prefisso.size() && uguale(testo.substr(0, prefisso.size()), prefisso);
}

} // namespace

void TReadDXF::chiudi_blocco()
{
    const std::string_view nome = valori[c2].testo;
    // The blocks of further layouts hold sheets, not the plan; a dimension's
    // block holds its lines, arrows and texts, with arrowheads inserted on
    // the dimension's layer: neither is a block the user placed.
    if (inizia_con(nome, "*PAPER_SPACE")) {
        luogo_blocco = Luogo::carta;
    } else if (inizia_con(nome, "*D")) {
        luogo_blocco = Luogo::quota;
    } else {
        luogo_blocco = Luogo::blocco;
        blocchi.push_back({std::string(nome), riga_entita, {}, {}, {}, {}, {}});
    }
}

TReadDXF::Luogo TReadDXF::luogo() const
{
    if (dentro_blocco)
        return luogo_blocco;
    int spazio = 0;
    if (valori[c67].riga && leggi_intero(valori[c67].testo, spazio) && spazio == 1)
        return Luogo::carta;
    return Luogo::modello;
}

void TReadDXF::inizia_entita(std::string_view tipo)
{
    entita = Entita::nessuna;
    riga_entita = riga_corrente;
    for (Valore &v : valori)
        v = {};
    if (uguale(tipo, "SEQEND")) {
        in_polilinea = false;
    } else if (uguale(tipo, "POLYLINE")) {
        in_polilinea = true;
        entita = Entita::polilinea;
    } else if (uguale(tipo, "VERTEX")) {
        if (in_polilinea)
            entita = Entita::vertice;
    } else if (uguale(tipo, "CIRCLE")) {
        // Circles between POLYLINE and SEQEND are no piles.
        if (!in_polilinea)
            entita = Entita::cerchio;
    } else if (uguale(tipo, "LWPOLYLINE")) {
        entita = Entita::lwpolilinea;
    } else if (uguale(tipo, "INSERT")) {
        entita = Entita::inserimento;
    } else if (uguale(tipo, "BLOCK")) {
        apri_blocco(true);
        entita = Entita::blocco; // its name is its group code 2
    } else if (uguale(tipo, "ENDBLK") || uguale(tipo, "ENDSEC") || uguale(tipo, "SECTION")) {
        // A block that misses its ENDBLK ends with its section.
        if (dentro_blocco)
            apri_blocco(false);
    }
}

bool TReadDXF::chiudi_entita()
{
    const Entita chiusa = entita;
    entita = Entita::nessuna;
    switch (chiusa) {
    case Entita::blocco:
        chiudi_blocco();
        return true;
    case Entita::polilinea:
        return chiudi_polilinea();
    case Entita::vertice:
        return chiudi_vertice();
    case Entita::cerchio:
        return chiudi_cerchio();
    case Entita::lwpolilinea:
        // An outline the import cannot read; in a block, one the drawing
        // may place.
        switch (luogo()) {
        case Luogo::modello:
            if (sul_layer(layer_contorno) && riga_lwpolilinea == 0)
                riga_lwpolilinea = riga_entita;
            break;
        case Luogo::blocco:
            segna_contorno_in_blocco(EntitaInBlocco::Tipo::lwpolilinea);
            break;
        case Luogo::carta:
        case Luogo::quota:
            break;
        }
        return true;
    case Entita::inserimento:
        chiudi_inserimento();
        return true;
    case Entita::nessuna:
        return true;
    }
    return true;
}

bool TReadDXF::contorno_fuori_pianta(EntitaInBlocco::Tipo tipo)
{
    switch (luogo_polilinea) {
    case Luogo::modello:
        return false;
    case Luogo::blocco:
        segna_contorno_in_blocco(tipo);
        return true;
    case Luogo::carta:
        if (sul_layer(layer_contorno) && riga_contorno_carta == 0)
            riga_contorno_carta = riga_polilinea;
        return true;
    case Luogo::quota:
        return true;
    }
    return true;
}

bool TReadDXF::chiudi_polilinea()
{
    luogo_polilinea = luogo();
    riga_polilinea = riga_entita;
    if (contorno_fuori_pianta(EntitaInBlocco::Tipo::polilinea))
        return true;
    if (!numeri({c70, c210, c220, c230}))
        return false;
    TPolilinea p;
    p.riga = riga_entita;
    if (valori[c70].riga)
        leggi_intero(valori[c70].testo, p.flag);
    estrusione(p.estrusione);
    poligoni.emplace_back();
    polilinee.push_back(p);
    return true;
}

bool TReadDXF::chiudi_vertice()
{
    if (contorno_fuori_pianta(EntitaInBlocco::Tipo::vertice))
        return true;
    TVertex v;
    v.riga = riga_entita;
    // A vertex on another layer stays in its polyline with no layer and no
    // coordinates, for the import to name it.
    if (!sul_layer(layer_contorno)) {
        poligoni.back().push_back(v);
        return true;
    }
    if (!numeri({c10, c20, c30, c42, c70}))
        return false;
    int flag = 0;
    if (valori[c70].riga)
        leggi_intero(valori[c70].testo, flag);
    // A polyface mesh's face record and a spline frame's control point are
    // not points of the outline.
    const bool faccia = (flag & vertice_polyface) != 0 && (flag & vertice_mesh) == 0;
    if (faccia || (flag & vertice_controllo_spline) != 0)
        return true;
    leggi_punto(v);
    // A 3D polyline's and a mesh's vertices are world coordinates, and their
    // sides are straight; the others lie in the plane of the polyline's own
    // direction.
    const TPolilinea &p = polilinee.back();
    const bool mondo =
        (p.flag & (TPolilinea::flag_3d | TPolilinea::flag_mesh | TPolilinea::flag_polyface)) != 0;
    if (!mondo)
        numero(c42, v.bulge);
    if (!mondo && verso_estrusione(p.estrusione) < 0) {
        // Seen from below, an arc turns the other way; 0 - x keeps a 0 from
        // turning into -0.
        v.x = 0.0 - v.x;
        v.bulge = 0.0 - v.bulge;
    }
    poligoni.back().push_back(v);
    return true;
}

bool TReadDXF::chiudi_cerchio()
{
    const bool palo = sul_layer(layer_pali);
    switch (luogo()) {
    case Luogo::modello:
        break;
    case Luogo::blocco:
        if (palo)
            segna_in_blocco(blocchi.back().palo, EntitaInBlocco::Tipo::cerchio);
        else if (sul_layer(layer_0))
            segna_in_blocco(blocchi.back().palo_layer0, EntitaInBlocco::Tipo::cerchio);
        return true;
    case Luogo::carta:
        if (palo && riga_palo_carta == 0)
            riga_palo_carta = riga_entita;
        return true;
    case Luogo::quota:
        return true;
    }
    if (!palo && !sul_layer(layer_trefoli))
        return true; // a circle on another layer is dropped
    if (!numeri({c10, c20, c30, c40, c210, c220, c230}))
        return false;
    TVertex c;
    c.riga = riga_entita;
    leggi_punto(c);
    if (numero(c40, c.raggio))
        c.cod40 = 40;
    estrusione(c.estrusione);
    if (verso_estrusione(c.estrusione) < 0)
        c.x = 0.0 - c.x;
    (palo ? cerchi_pali : cerchi_trefoli).push_back(c);
    return true;
}

void TReadDXF::chiudi_inserimento()
{
    Inserimento i{riga_entita, std::string(valori[c2].testo), std::string(valori[c8].testo)};
    switch (luogo()) {
    case Luogo::modello:
        inserimenti.push_back(std::move(i));
        break;
    case Luogo::blocco:
        blocchi.back().inserimenti.push_back(std::move(i));
        break;
    case Luogo::carta:
        inserimenti_carta.push_back(std::move(i));
        break;
    case Luogo::quota:
        break;
    }
}

void TReadDXF::leggi_punto(TVertex &v) const
{
    v.cod8 = 8;
    v.layer = std::string(valori[c8].testo);
    if (numero(c10, v.x))
        v.cod10 = 10;
    if (numero(c20, v.y))
        v.cod20 = 20;
    if (numero(c30, v.z))
        v.cod30 = 30;
}

bool TReadDXF::sul_layer(std::string_view layer) const
{
    return valori[c8].riga != 0 && uguale(valori[c8].testo, layer);
}

void TReadDXF::segna_in_blocco(EntitaInBlocco &primo, EntitaInBlocco::Tipo tipo)
{
    if (primo.riga == 0)
        primo = {tipo, riga_entita};
}

void TReadDXF::segna_contorno_in_blocco(EntitaInBlocco::Tipo tipo)
{
    if (sul_layer(layer_contorno))
        segna_in_blocco(blocchi.back().contorno, tipo);
    else if (sul_layer(layer_0))
        segna_in_blocco(blocchi.back().contorno_layer0, tipo);
}

bool TReadDXF::numeri(std::initializer_list<Codice> codici)
{
    const Valore *errato = nullptr;
    for (const Codice codice : codici) {
        const Valore &v = valori[codice];
        if (v.riga == 0 || (errato && errato->riga < v.riga))
            continue;
        double d = 0;
        int i = 0;
        if (codice == c70 ? !leggi_intero(v.testo, i) : !leggi_numero(v.testo, d))
            errato = &v;
    }
    if (!errato)
        return true;
    interruzione = {Interruzione::Motivo::valore_non_numerico, errato->riga,
                    std::string(errato->testo.substr(0, kTestoMassimo))};
    return false;
}

bool TReadDXF::numero(Codice codice, double &valore) const
{
    return valori[codice].riga != 0 && leggi_numero(valori[codice].testo, valore);
}

void TReadDXF::estrusione(Estrusione &e) const
{
    numero(c210, e.x);
    numero(c220, e.y);
    numero(c230, e.z);
}

bool TReadDXF::leggi_numero(std::string_view testo, double &valore) const
{
    // Only these characters make a number: a damaged value of megabytes is
    // refused here without a copy.
    const auto cifra = [this](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
               c == separatore_decimale;
    };
    if (!std::all_of(testo.begin(), testo.end(), cifra))
        return false;
    return platform::tryToDouble(std::string(testo), valore, separatore_decimale);
}

bool TReadDXF::leggi_intero(std::string_view testo, int &valore) const
{
    return testo.size() <= lunghezza_massima_intero &&
           platform::tryToInt(std::string(testo), valore);
}
