// DXF exchange on the main window: "carica DXF" takes the outline and the
// piles of a custom pile cap from a drawing, "salva DXF" and "Save DXF" write
// the pile cap and the shallow footing of the last run as drawings.
#include "main/unit1.h"
#include "main/unit_texts.h"

#include "dxf/dxf_drawings.h"
#include "dxf/dxf_writer.h"
#include "dxf/read_dxf.h"
#include "pilecap/layouts.h"
#include "pilecap/outline_check.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/whole_file.h"

#include <QFile>
#include <iterator>
#include <sstream>

namespace {

const QString filtroDxf = QStringLiteral("Prog files(*.dxf)|*.dxf");

void avviso(const QString &text)
{
    platform::ui().showMessage(text);
}

// The grids hold what the pile-cap run reads back with '.' (it sets '.' before
// reading), so the import writes '.' whatever separator is in force now.
QString numero(double value)
{
    return QString::fromStdString(platform::formatGeneral(value, '.'));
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
const TPolilinea &testataDi(const TReadDXF &lettore, const TPoligonoSingolo *contorno)
{
    return lettore.polilinee[std::size_t(contorno - lettore.poligoni.data())];
}

// The unit codes of $INSUNITS, by name; codes 0 (no unit) and 6 (metres)
// are never named.
QString nomeUnita(int codice)
{
    static const char *const nomi[] = {
        "",           "pollici",      "piedi",     "miglia",             "millimetri",
        "centimetri", "metri",        "chilometri", "micropollici",      "millesimi di pollice",
        "iarde",      "ångström",     "nanometri",  "micron",            "decimetri",
        "decametri",  "ettometri",    "gigametri",  "unità astronomiche", "anni luce",
        "parsec"}; // codes 0 to 20, five a row
    if (codice < 1 || codice >= int(std::size(nomi)))
        return QString();
    return QString::fromUtf8(nomi[codice]);
}

// Coordinates are taken as metres: a drawing that says it is in another unit
// would come in scaled. No $INSUNITS (R12), 0 (no unit) and 6 (metres) pass.
QString unitaNonMetri(const TReadDXF &lettore)
{
    if (lettore.riga_insunits == 0)
        return QString();
    const QString testo = QString::fromStdString(lettore.insunits);
    int codice = -1;
    const bool intero = platform::tryToInt(lettore.insunits, codice);
    if (intero && (codice == 0 || codice == 6))
        return QString();
    if (const QString nome = intero ? nomeUnita(codice) : QString(); !nome.isEmpty())
        return QStringLiteral("il disegno è in %1 ($INSUNITS = %2 alla riga %3), non in metri: "
                              "salvarlo con unità di misura metri.")
            .arg(nome, testo)
            .arg(lettore.riga_insunits);
    return QStringLiteral("il disegno dichiara l'unità di misura di codice %1 ($INSUNITS alla "
                          "riga %2), non i metri: salvarlo con unità di misura metri.")
        .arg(intero ? testo : texts::quoted(lettore.insunits))
        .arg(lettore.riga_insunits);
}

// "manca la coordinata x (codice 10)", "mancano ... e il raggio (codice 40)";
// empty when the entity has all it needs.
QString mancanti(const TVertex &v, bool cerchio)
{
    QStringList parti;
    if (v.cod10 != 10)
        parti << QStringLiteral("la coordinata x (codice 10)");
    if (v.cod20 != 20)
        parti << QStringLiteral("la coordinata y (codice 20)");
    if (cerchio && v.cod40 != 40)
        parti << QStringLiteral("il raggio (codice 40)");
    if (parti.isEmpty())
        return QString();
    const QString ultima = parti.takeLast();
    if (parti.isEmpty())
        return QStringLiteral("manca ") + ultima;
    return QStringLiteral("mancano ") + parti.join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           ultima;
}

QString direzione(const Estrusione &e)
{
    return QStringLiteral("%1, %2, %3").arg(numero(e.x), numero(e.y), numero(e.z));
}

constexpr const char *fuoriPianta = " non sta nel piano della pianta (direzione di estrusione "
                                    "%1): disegnare i pali e il contorno in pianta.";

QString nomeContorno(const TPolilinea &p)
{
    return QStringLiteral("il contorno sul layer P1 (POLYLINE alla riga %1)").arg(p.riga);
}

// A mesh is no outline, and an outline drawn in another plane is not the plan.
QString polilineaNonValida(const TPolilinea &p)
{
    const QString nome = nomeContorno(p);
    if (p.flag & (TPolilinea::flag_mesh | TPolilinea::flag_polyface))
        return nome + QStringLiteral(" è una mesh %1 (codice 70 = %2), non una polilinea: "
                                     "disegnare il contorno come polilinea 2D.")
                          .arg(p.flag & TPolilinea::flag_polyface ? QStringLiteral("polyface")
                                                 : QStringLiteral("poligonale"))
                          .arg(p.flag);
    // A 3D polyline's vertices are in plan coordinates whatever its direction.
    if (!(p.flag & TPolilinea::flag_3d) && verso_estrusione(p.estrusione) == 0)
        return nome + QString::fromUtf8(fuoriPianta).arg(direzione(p.estrusione));
    return QString();
}

// The outline must enclose the slab: a crossing one or one without area
// gives the run a wrong weight and wrong moments.
QString contornoSenzaArea(const TPoligonoSingolo &contorno, const TPolilinea &p)
{
    std::vector<double> x, y;
    for (const TVertex &v : contorno) {
        x.push_back(v.x);
        y.push_back(v.y);
    }
    const pilecap::DifettoContorno d = pilecap::difetto_contorno(x, y);
    const QString nome = nomeContorno(p);
    using Tipo = pilecap::DifettoContorno::Tipo;
    if (d.tipo == Tipo::area_nulla)
        return nome + QStringLiteral(" ha area nulla: i suoi vertici stanno su una retta.");
    if (d.tipo == Tipo::lati_incrociati)
        return nome + QStringLiteral(" non racchiude un'area: il lato tra i vertici alle righe %1 "
                                     "e %2 tocca o incrocia il lato tra i vertici alle righe %3 "
                                     "e %4.")
                          .arg(contorno[d.primo.da].riga)
                          .arg(contorno[d.primo.a].riga)
                          .arg(contorno[d.secondo.da].riga)
                          .arg(contorno[d.secondo.a].riga);
    return QString();
}

// What in the entities read would put a wrong cap into the grids.
QString entitaNonValide(const TReadDXF &lettore, const TPoligonoSingolo *contorno)
{
    if (contorno)
        if (const QString testata = polilineaNonValida(testataDi(lettore, contorno));
            !testata.isEmpty())
            return testata;
    // The scanner drops the coordinates of a vertex on another layer, which
    // would come in at 0, 0; one on P1 must have both coordinates.
    if (contorno)
        for (const TVertex &v : *contorno) {
            if (v.cod8 != 8)
                return QStringLiteral("il vertice alla riga %1 del contorno sul layer P1 sta su "
                                      "un altro layer: tutti i vertici del contorno devono stare "
                                      "sul layer P1.")
                    .arg(v.riga);
            if (const QString manca = mancanti(v, false); !manca.isEmpty())
                return QStringLiteral("il vertice alla riga %1 del contorno sul layer P1 è "
                                      "incompleto: %2.")
                    .arg(v.riga)
                    .arg(manca);
        }
    for (const TVertex &c : lettore.cerchi_pali) {
        if (const QString manca = mancanti(c, true); !manca.isEmpty())
            return QStringLiteral("il cerchio sul layer PALO alla riga %1 è incompleto: %2.")
                .arg(c.riga)
                .arg(manca);
        if (!(c.raggio > 0))
            return QStringLiteral("il cerchio sul layer PALO alla riga %1 ha raggio %2: il raggio "
                                  "di un palo deve essere maggiore di zero.")
                .arg(c.riga)
                .arg(numero(c.raggio));
        if (verso_estrusione(c.estrusione) == 0)
            return QStringLiteral("il cerchio sul layer PALO alla riga %1").arg(c.riga) +
                   QString::fromUtf8(fuoriPianta).arg(direzione(c.estrusione));
    }
    // The run takes no more than these: refused here, where the user sees why.
    if (const int m = int(lettore.cerchi_pali.size()); m > pilecap::kMaxPaliCustom)
        return QStringLiteral("il disegno ha %1 cerchi sul layer PALO: un plinto disegnato ha al "
                              "massimo %2 pali.")
            .arg(m)
            .arg(pilecap::kMaxPaliCustom);
    if (contorno && int(contorno->size()) > pilecap::kMaxVerticiCustom)
        return QStringLiteral("il contorno sul layer P1 ha %1 vertici: un plinto disegnato ne ha "
                              "al massimo %2.")
            .arg(contorno->size())
            .arg(pilecap::kMaxVerticiCustom);
    if (contorno)
        return contornoSenzaArea(*contorno, testataDi(lettore, contorno));
    return QString();
}

// What keeps the import from changing anything, or an empty text.
QString motivoRifiuto(const TReadDXF &lettore, const QString &nome)
{
    using Motivo = TReadDXF::Interruzione::Motivo;
    const TReadDXF::Interruzione &stop = lettore.interruzione;
    if (stop.motivo == Motivo::file_non_aperto)
        return QStringLiteral("Impossibile leggere il file DXF \"%1\".").arg(nome);
    const QString premessa = QStringLiteral("Il file DXF \"%1\" non è stato caricato: ").arg(nome);
    if (stop.motivo == Motivo::dxf_binario)
        return premessa + QStringLiteral("il file è un DXF binario, che il programma non legge: "
                                         "salvare il disegno come DXF ASCII nel formato AutoCAD "
                                         "R12.");
    if (stop.motivo == Motivo::valore_non_numerico)
        return premessa + QStringLiteral("alla riga %1 il valore %2 non è un numero "
                                         "(il separatore decimale del DXF è il punto).")
                              .arg(stop.riga)
                              .arg(texts::quoted(stop.testo));
    if (const QString unita = unitaNonMetri(lettore); !unita.isEmpty())
        return premessa + unita;
    // A file cut short may end inside an entity that looks whole.
    if (lettore.riga_eof == 0) {
        if (lettore.ultima_riga == 0)
            return premessa + QStringLiteral("il file è vuoto.");
        return premessa + QStringLiteral("il file termina alla riga %1 senza la riga finale EOF: "
                                         "il disegno è incompleto o troncato.")
                              .arg(lettore.ultima_riga);
    }
    const TPoligonoSingolo *contorno = contornoDi(lettore);
    if (!contorno && lettore.riga_lwpolilinea > 0)
        return premessa + QStringLiteral("il contorno sul layer P1 è una polilinea leggera "
                                         "(LWPOLYLINE alla riga %1), che il programma non legge: "
                                         "salvare il disegno nel formato AutoCAD R12 DXF.")
                              .arg(lettore.riga_lwpolilinea);
    if (const QString entita = entitaNonValide(lettore, contorno); !entita.isEmpty())
        return premessa + entita;
    QStringList mancanti;
    if (!contorno)
        mancanti << QStringLiteral("nessuna polilinea sul layer P1 (contorno della suola)");
    if (lettore.cerchi_pali.empty())
        mancanti << QStringLiteral("nessun cerchio sul layer PALO (pali)");
    if (mancanti.isEmpty())
        return QString();
    return premessa + mancanti.join(QStringLiteral(" e ")) + QStringLiteral(".");
}

// The drawing replaces the file only once it is written whole.
void scriviDisegno(const QString &nome, const std::string &disegno)
{
    if (const QString why = platform::writeWholeFile(nome, disegno); !why.isEmpty())
        avviso(QStringLiteral("Errore durante il salvataggio del file DXF \"%1\": %2").arg(nome, why));
}

// Builds the drawing (a message when the design state cannot give it), then
// asks for the file and writes it.
void esporta(platform::FileDialog &dialogo, const std::function<void(std::ostream &)> &disegna)
{
    std::ostringstream disegno;
    try {
        disegna(disegno);
    } catch (const dxf::GeometryError &e) {
        avviso(QString::fromUtf8(e.what()));
        return;
    }
    dialogo.filter = filtroDxf;
    if (!dialogo.execute())
        return;
    scriviDisegno(dialogo.fileName, disegno.str());
}

} // namespace

void TForm1::Button2Click(QObject *)
{
    OpenDialog_DXF.filter = filtroDxf;
    if (!OpenDialog_DXF.execute())
        return;
    const QString nome = OpenDialog_DXF.fileName;
    TReadDXF &lettore = *lettore_dxf;
    lettore.leggi_dxf(QFile::encodeName(nome).toStdString());
    const QString rifiuto = motivoRifiuto(lettore, nome);
    if (!rifiuto.isEmpty()) {
        avviso(rifiuto);
        return;
    }

    Cb_num_pali->setText(QStringLiteral("custom"));
    const TPoligonoSingolo &v = *contornoDi(lettore);
    const int n = int(v.size());
    {
        platform::GridUpdate batch(StringGrid2);
        StringGrid2->setRowCount(n + 2);
        for (int i = 1; i <= n; ++i) {
            StringGrid2->setCell(0, i, QString::number(i));
            StringGrid2->setCell(1, i, numero(v[std::size_t(i - 1)].x));
            StringGrid2->setCell(2, i, numero(v[std::size_t(i - 1)].y));
        }
        StringGrid2->setCell(1, n + 1, numero(v.front().x));
        StringGrid2->setCell(2, n + 1, numero(v.front().y));
    }
    E_vertici->setText(QString::number(n));

    const TPoligonoSingolo &c = lettore.cerchi_pali;
    const int m = int(c.size());
    {
        platform::GridUpdate batch(StringGrid3);
        StringGrid3->setRowCount(m + 1);
        for (int i = 1; i <= m; ++i) {
            const TVertex &palo = c[std::size_t(i - 1)];
            StringGrid3->setCell(0, i, QString::number(i));
            StringGrid3->setCell(1, i, numero(palo.x));
            StringGrid3->setCell(2, i, numero(palo.y));
            StringGrid3->setCell(3, i, numero(2 * palo.raggio));
        }
    }
    E_pali->setText(QString::number(m));
}

void TForm1::Button3Click(QObject *)
{
    const DesignState &s = windows.state;
    using Plan = DesignState::PlanKind;
    if (s.plan != Plan::PileCapFixed && s.plan != Plan::PileCapCustom) {
        avviso(QStringLiteral("Nessun plinto su pali da esportare: eseguire prima il calcolo del "
                              "plinto su pali (CALCOLA)."));
        return;
    }
    // The layout of the run that drew the plan, not the one shown now: only
    // that one matches how suola and pali were stored.
    const bool custom = s.plan == Plan::PileCapCustom;
    esporta(SaveDialog2, [&](std::ostream &out) {
        dxf::disegno_plinto_pali(out, s.suola, s.pali, custom, s.fi_palo);
    });
}

void TForm1::Button5Click(QObject *)
{
    const DesignState &s = windows.state;
    if (s.plan != DesignState::PlanKind::Shallow) {
        avviso(QStringLiteral("Nessun plinto superficiale da esportare: eseguire prima il calcolo "
                              "del plinto superficiale (Calcola)."));
        return;
    }
    // Column 2 as the run that drew the plan had it, whatever its box says now.
    esporta(SaveDialog2, [&](std::ostream &out) {
        dxf::disegno_plinto_superficiale(out, s.suola, s.pilastro,
                                         s.plan_pilastro2 ? &s.pilastro2 : nullptr);
    });
}
