// Project files: the inputs of a page stored as one record per control, in a
// fixed order, "*.plp" for the pile cap and "*.pls" for the shallow footing.
#include "main/unit1.h"
#include "main/unit12.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit9.h"
#include "platform/control_records.h"
#include "platform/core/component_stream.h"
#include "platform/core/errors.h"
#include "platform/core/record_view.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The most a project file may hold, for the save and the open alike. The
// largest project the program makes at its counts (a shallow footing of
// 100,000 computed combinations with the three further columns' tables and
// 100,000 soil layers) takes about 70 MB; a file past the limit is not ours.
constexpr qint64 maxProjectMegabytes = 128;
constexpr qint64 maxProjectBytes = maxProjectMegabytes * 1024 * 1024;

const QString pileCapName = QStringLiteral("progetto di plinto su pali (.plp)");
const QString shallowName = QStringLiteral("progetto di plinto superficiale (.pls)");

} // namespace

std::vector<QObject *> TForm1::pileCapProjectControls() const
{
    const Windows &w = windows;
    return {Ed_ricopr_suola,
            Ed_int_pali,
            Ed_D_palo,
            w.Form4->Ed_coprif,
            Cb_num_pali,
            Ed_alfa,
            w.Form5->Ed_bx,
            w.Form5->Ed_by,
            w.Form5->Ed_ex_coll,
            w.Form5->Ed_ey_coll,
            E_vertici,
            StringGrid2,
            E_pali,
            StringGrid3,
            Ed_num_comb,
            StringGrid1,
            StringGrid4,
            StringGrid5,
            CB_contrib_Taglio,
            w.Form2->CheckBox1,
            w.Form6->RadioButton1,
            w.Form6->RadioButton2,
            w.Form6->RadioButton3,
            RadioButton6,
            RadioButton7,
            Ed_peso_p_tc,
            Ed_Lpalo,
            w.Form3->Ed_u0_utente,
            w.Form3->Ed_u1_utente};
}

std::vector<QObject *> TForm1::shallowProjectControls() const
{
    const Windows &w = windows;
    const TForm7 &f7 = *w.Form7;
    return {StringGrid6,
            Ed_gamma_sat, Ed_gamma_terr, Ed_fi, Ed_coesione, Ed_D, Ed_beta, Ed_alf, Ed_h_falda,
            Ed_h_riporto, Ed_gamma_riporto,
            CB_autore,
            Ed_alfa_plinto, Ed_hmagro, Ed_n_comb_superf,
            CB_peso_terr, CB_taglio, CB_processa, CB_riduz_suola, CB_peso_suola,
            w.Form5->Ed_bx, w.Form5->Ed_by, w.Form5->Ed_ex_coll, w.Form5->Ed_ey_coll,
            w.Form4->Ed_coprif,
            CB_barre, CB_cat_terr, Ed_agmax, Ed_ag, CB_nx, CB_ny,
            CB_hansen_shapef, Ed_alfauno, Ed_alfadue, CB_d_unitari,
            w.Form6->RadioButton1, w.Form6->RadioButton2, w.Form6->RadioButton3,
            ED_n_livelli, StringGrid7,
            f7.CB_pilastro2, f7.CB_pilastro3, f7.CB_pilastro4,
            f7.Ed_bx2, f7.Ed_by2, f7.Ed_ex_coll2, f7.Ed_ey_coll2, f7.StringGrid_pilastro2,
            f7.Ed_bx3, f7.Ed_by3, f7.Ed_ex_coll3, f7.Ed_ey_coll3, f7.StringGrid_pilastro3,
            f7.Ed_bx4, f7.Ed_by4, f7.Ed_ex_coll4, f7.Ed_ey_coll4, f7.StringGrid_pilastro4,
            f7.ComboBox1,
            MenuItem20, MenuItem21, MenuItem32,
            w.Form4->Ed_fck, w.Form4->Ed_gammac, w.Form4->Ed_fyk, w.Form4->Ed_gammaa,
            f7.Ed_lbx_V, f7.Ed_lby_V, f7.Ed_BX_punz, f7.Ed_BY_punz,
            w.Form9->CB_diam_barr_sup_Y, w.Form9->CB_diam_barr_sup_X,
            CB_falda, CB_drenata,
            w.Form12->CB_custom_V, w.Form12->Ed_lbx_V_custom, w.Form12->Ed_lby_V_custom};
}

// --- saving ---

// A failed save leaves the old project whole (writeWholeFile).
bool TForm1::saveProject(platform::FileDialog &dialog, const std::vector<QObject *> &controls)
{
    if (!dialog.execute())
        return false;
    const QString name = dialog.fileName;
    if (QFileInfo::exists(name)) {
        const platform::ModalResult answer = platform::ui().messageDialog(
            QString(), QStringLiteral("Il file esiste già. Vuoi sovrascriverlo?"),
            platform::MsgIcon::Confirmation, platform::MsgButtons::yesNo());
        if (answer != platform::ModalResult::Yes)
            return false;
    }
    const auto failed = [](const QString &why) {
        platform::ui().showMessage(QStringLiteral("Errore durante il salvataggio: ") + why);
        return false;
    };
    // What the open would refuse is never written: the records pass the
    // open's own checks and the file its size limit, before anything on the
    // disk changes.
    const auto tooLarge = [&](const QString &why) {
        return failed(QStringLiteral("%1. Il file non è stato scritto.").arg(why));
    };
    // Each record is written straight from its control and then checked in
    // the written bytes, as the open will check it.
    std::string bytes;
    try {
        int number = 0;
        std::vector<platform::RecordFacts> facts;
        const auto cannotReopen = [&](const platform::Error &e) {
            return tooLarge(QStringLiteral("il progetto non si potrebbe riaprire, %1")
                                .arg(QString::fromUtf8(e.what())));
        };
        for (const QObject *control : controls) {
            std::size_t offset = bytes.size();
            platform::appendRecordOf(bytes, *control);
            try {
                facts.push_back(
                    platform::checkRecord(*control,
                                          platform::stream::scanRecord(bytes, offset, ++number))
                        .facts);
            } catch (const platform::Error &e) {
                return cannotReopen(e);
            }
            if (qint64(bytes.size()) > maxProjectBytes)
                return tooLarge(QStringLiteral("il progetto supera %1 MB, il limite di un file di "
                                               "progetto")
                                    .arg(maxProjectMegabytes));
        }
        try {
            platform::checkRecordsTogether(controls, facts);
        } catch (const platform::Error &e) {
            return cannotReopen(e);
        }
    } catch (const std::exception &e) {
        return failed(QString::fromUtf8(e.what()));
    }
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("impossibile creare la cartella %1").arg(folder));
    if (const QString why = platform::writeWholeFile(name, bytes); !why.isEmpty())
        return failed(why);
    return true;
}

bool TForm1::savePileCapProject()
{
    SaveDialog1.filter = QStringLiteral("Prog files (*.plp)|*.plp");
    return saveProject(SaveDialog1, pileCapProjectControls());
}

bool TForm1::saveShallowProject()
{
    SaveDialog_superf.filter = QStringLiteral("Prog files (*.pls)|*.pls");
    if (!StatusBar1->panelText(0).isEmpty())
        SaveDialog_superf.fileName = StatusBar1->panelText(0);
    // Only a project that reached its file becomes the page's project.
    if (!saveProject(SaveDialog_superf, shallowProjectControls()))
        return false;
    StatusBar1->setPanelText(0, SaveDialog_superf.fileName);
    return true;
}

void TForm1::MenuItem3Click(QObject *)
{
    savePileCapProject();
}

void TForm1::MenuItem13Click(QObject *)
{
    saveShallowProject();
}

// --- opening ---

// The whole file is read and checked against the controls before any of them
// changes: a file of the other kind, a damaged file or one with absurd counts
// is refused with one message and the windows stay as they were.
bool TForm1::readProject(const QString &name, const std::vector<QObject *> &controls,
                         const QString &kind, const QString &otherKind,
                         const QString &otherFirstControl)
{
    const auto refused = [&](const QString &why) {
        platform::ui().showMessage(
            QStringLiteral("Il file %1 non si può aprire come %2: %3. Nessun dato è stato cambiato.")
                .arg(QDir::toNativeSeparators(name), kind, why));
        return false;
    };
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    if (file.size() > maxProjectBytes)
        return refused(QStringLiteral("supera %1 MB, il limite di un file di progetto")
                           .arg(maxProjectMegabytes));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());

    // One pass checks every record's bytes and keeps each as offsets into
    // them; past the records this kind has, the rest are only counted.
    const std::string_view data(bytes.constData(), std::size_t(bytes.size()));
    std::vector<platform::stream::RecordView> records;
    std::vector<platform::CheckedRecord> checked;
    std::size_t count = 0;
    try {
        for (std::size_t offset = 0; offset < data.size();) {
            const platform::stream::RecordView record =
                platform::stream::scanRecord(data, offset, int(++count));
            if (records.size() < controls.size())
                records.push_back(record);
        }
        if (!records.empty() && QString::fromUtf8(records.front().name.data(),
                                                  qsizetype(records.front().name.size()))
                                    == otherFirstControl)
            return refused(QStringLiteral("è un %1").arg(otherKind));
        if (count != controls.size())
            return refused(QStringLiteral("contiene %1 record invece di %2")
                               .arg(count)
                               .arg(controls.size()));
        std::vector<platform::RecordFacts> facts;
        for (std::size_t k = 0; k < records.size(); ++k) {
            try {
                checked.push_back(platform::checkRecord(*controls[k], records[k]));
                facts.push_back(checked.back().facts);
            } catch (const std::exception &e) {
                throw platform::Error(
                    QStringLiteral("record %1: %2").arg(k + 1).arg(QString::fromUtf8(e.what()))
                        .toStdString());
            }
        }
        platform::checkRecordsTogether(controls, facts);
    } catch (const std::exception &e) {
        return refused(QString::fromUtf8(e.what()));
    }
    for (std::size_t k = 0; k < checked.size(); ++k)
        platform::applyRecord(*controls[k], checked[k]);
    // Records are read with the handlers quiet: the convention picture, which
    // its change handler keeps in step, follows the convention read.
    windows.Form6->RadioButton3Change(windows.Form6->RadioButton3);
    return true;
}

// The status bar's convention as the readers name it.
void TForm1::showConvention(platform::StatusBar &bar)
{
    const TForm6 &convention = *windows.Form6;
    if (convention.RadioButton1->isChecked())
        bar.setPanelText(1, QStringLiteral("STRAUS7"));
    else if (convention.RadioButton2->isChecked())
        bar.setPanelText(1, QStringLiteral("SAP2000"));
    else if (convention.RadioButton3->isChecked())
        bar.setPanelText(1, QStringLiteral("SEGNI EFFETTIVI"));
}

bool TForm1::openPileCapProject()
{
    OpenDialog1.filter = QStringLiteral("Prog files(*.plp)|*.plp");
    bool opened = false;
    if (OpenDialog1.execute()) {
        opened = readProject(OpenDialog1.fileName, pileCapProjectControls(), pileCapName,
                             shallowName, QStringLiteral("StringGrid6"));
        // A project that did not open is not the page's project.
        if (opened)
            StatusBar2->setPanelText(0, OpenDialog1.fileName);
    }
    showConvention(*StatusBar2);
    return opened;
}

bool TForm1::openShallowProject()
{
    OpenDialog_superf.filter = QStringLiteral("Prog files(*.pls)|*.pls");
    bool opened = false;
    if (OpenDialog_superf.execute()) {
        opened = readProject(OpenDialog_superf.fileName, shallowProjectControls(), shallowName,
                             pileCapName, QStringLiteral("Ed_ricopr_suola"));
        if (opened) {
            // One moment axis at most: "Mezzeria suola", then "Filo pilastro ".
            if (MenuItem21->checkMark()) {
                MenuItem20->setCheckMark(false);
                MenuItem32->setCheckMark(false);
            }
            if (MenuItem20->checkMark()) {
                MenuItem21->setCheckMark(false);
                MenuItem32->setCheckMark(false);
            }
            if (MenuItem32->checkMark()) {
                MenuItem21->setCheckMark(false);
                MenuItem20->setCheckMark(false);
            }
            StatusBar1->setPanelText(0, OpenDialog_superf.fileName);
        }
    }
    showConvention(*StatusBar1);
    if (CB_autore->text() == QLatin1String("HANSEN"))
        Panel1->setVisible(true);
    if (CB_autore->text() == QLatin1String("EC7"))
        Panel1->setVisible(false);
    return opened;
}

void TForm1::MenuItem2Click(QObject *)
{
    openPileCapProject();
}

void TForm1::MenuItem11Click(QObject *)
{
    openShallowProject();
}
