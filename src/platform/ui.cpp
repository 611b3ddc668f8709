/*
 * Routes message boxes and file dialogs through a replaceable UserInterface, with the Qt
 * implementation in place by default. ui() returns whatever setUi last installed. QtUserInterface
 * builds each QMessageBox and QFileDialog with the active window as parent and runs it modally
 * with a GuardSuspend in scope. Filters written as "Description|patterns" pairs are converted to
 * Qt's filter syntax. FileDialog keeps its filter and file name between runs and asks ui() for the
 * name, so a scripted implementation answers it as well.
 */
#include "platform/ui.h"

#include "platform/guard.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {
QtUserInterface qtUi;
// Points at the static Qt instance, so ui() works before any setUi call.
UserInterface *current = &qtUi;

// With no active window the parent is null and the box opens as a top-level window.
QWidget *dialogParent() { return QApplication::activeWindow(); }
} // namespace

UserInterface &ui() { return *current; }
void setUi(UserInterface *ui) { current = ui ? ui : &qtUi; }

void QtUserInterface::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    dialogParent());
    GuardSuspend suspend;
    box.exec();
}

ModalResult QtUserInterface::messageDialog(const QString &title, const QString &text, MsgIcon icon,
                                           MsgButtons buttons)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None: break;
    case MsgIcon::Information: qtIcon = QMessageBox::Information; break;
    case MsgIcon::Warning: qtIcon = QMessageBox::Warning; break;
    case MsgIcon::Error: qtIcon = QMessageBox::Critical; break;
    case MsgIcon::Confirmation: qtIcon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons set;
    if (buttons.yes) set |= QMessageBox::Yes;
    if (buttons.no) set |= QMessageBox::No;
    if (buttons.ok) set |= QMessageBox::Ok;
    if (buttons.cancel) set |= QMessageBox::Cancel;
    QMessageBox box(qtIcon, title, text, set, dialogParent());
    // Escape answers Cancel when offered, otherwise No; with neither, Qt's default applies.
    if (buttons.cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.no)
        box.setEscapeButton(QMessageBox::No);
    GuardSuspend suspend;
    const int answer = box.exec();
    switch (answer) {
    case QMessageBox::Yes: return ModalResult::Yes;
    case QMessageBox::No: return ModalResult::No;
    case QMessageBox::Ok: return ModalResult::Ok;
    // Cancel, Escape or the close box: Cancel if offered, else No if offered, else Cancel; a
    // closed yes/no box answers No.
    default: return buttons.cancel ? ModalResult::Cancel
                                   : (buttons.no ? ModalResult::No : ModalResult::Cancel);
    }
}

void QtUserInterface::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    dialogParent());
    GuardSuspend suspend;
    box.exec();
}

QString QtUserInterface::toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads parts in label/pattern pairs; a trailing label without patterns is dropped.
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)", and several filters are joined by ";;".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> QtUserInterface::fileDialog(QFileDialog::AcceptMode mode,
                                                         const QString &filter,
                                                         const QString &fileName)
{
    auto dialog = std::make_unique<QFileDialog>(dialogParent(), QString(), fileName,
                                                toQtFilter(filter));
    dialog->setAcceptMode(mode);
    // Opening needs an existing file; saving accepts any name.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // The patterns Qt appends to each label stay out of sight.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // The program asks about overwriting itself.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

namespace {

std::optional<QString> runFileDialog(QFileDialog &dialog)
{
    GuardSuspend suspend;
    // Cancelling, choosing nothing or an empty name all give no value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

std::optional<QString> QtUserInterface::openFileName(const QString &filter, const QString &fileName)
{
    // The temporary dialog lives until the full expression ends, so the reference stays valid
    // while it runs.
    return runFileDialog(*fileDialog(QFileDialog::AcceptOpen, filter, fileName));
}

std::optional<QString> QtUserInterface::saveFileName(const QString &filter, const QString &fileName)
{
    return runFileDialog(*fileDialog(QFileDialog::AcceptSave, filter, fileName));
}

bool FileDialog::execute()
{
    const std::optional<QString> chosen = m_kind == Kind::Open
                                              ? ui().openFileName(filter, fileName)
                                              : ui().saveFileName(filter, fileName);
    if (!chosen)
        return false;
    // fileName changes only on acceptance; cancelling keeps the name that was offered.
    fileName = *chosen;
    return true;
}

} // namespace platform
