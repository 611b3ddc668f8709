// DXF exchange on the main window: "carica DXF" takes the outline and the
// piles of a custom pile cap from a drawing, "salva DXF" and "Save DXF" write
// the pile cap and the shallow footing of the last run as drawings.
#include "main/unit1.h"
#include "main/unit_texts.h"

#include "dxf/dxf_drawings.h"
#include "dxf/dxf_writer.h"
#include "dxf/import_dxf.h"
#include "platform/core/numbers.h"
#include "platform/whole_file.h"

#include <QFile>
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
    const dxf::ImportDXF esito =
        dxf::importa_dxf(*lettore_dxf, QFile::encodeName(nome).toStdString(), texts::utf8(nome));
    if (!esito.rifiuto.empty()) {
        avviso(QString::fromStdString(esito.rifiuto));
        return;
    }

    Cb_num_pali->setText(QStringLiteral("custom"));
    const std::vector<dxf::Punto> &v = esito.contorno;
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

    const std::vector<dxf::Palo> &c = esito.pali;
    const int m = int(c.size());
    {
        platform::GridUpdate batch(StringGrid3);
        StringGrid3->setRowCount(m + 1);
        for (int i = 1; i <= m; ++i) {
            const dxf::Palo &palo = c[std::size_t(i - 1)];
            StringGrid3->setCell(0, i, QString::number(i));
            StringGrid3->setCell(1, i, numero(palo.x));
            StringGrid3->setCell(2, i, numero(palo.y));
            StringGrid3->setCell(3, i, numero(palo.diametro));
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
