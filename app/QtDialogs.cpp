// Qt implementation of the dialogs interface. The boxes have no parent, so Qt centres
// them on the screen, and exec() makes them application-modal.
#include "QtDialogs.h"

#include "AppText.h"
#include "DataFolder.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// A message box that tells a close through its title bar apart from the Escape
// button: QMessageBox itself reports such a close as a click on the Escape button.
class ConfirmBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    // Set only by closeEvent and read by confirm once exec() has returned.
    bool closedWithoutAnswer = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        // This is checked before the base class runs, because the base class is where a close gets
        // recorded as a click on the Escape button; a real click has already set clickedButton by
        // this point.
        if (clickedButton() == nullptr)
            closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }
};

void runBox(QMessageBox::Icon icon, const QString& message) {
    // The box is titled with the game's title and has just the one OK button.
    QMessageBox box(icon, QString::fromLatin1(apptext::kTitle), message);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save) {
    // There is no parent and no caption, and the dialog starts in the request's initial folder.
    QFileDialog dialog(nullptr, QString(), request.initialFolder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the dialog return a name that does not exist, in Open as well as in Save.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // Cancelling, or accepting with nothing selected, gives nullopt; otherwise the first selected
    // path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

ConfirmResult QtDialogs::confirm(const QString& message) {
    ConfirmBox box(QMessageBox::Question, QStringLiteral("Confirm"), message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    // Return answers Yes and Escape answers No, while the title bar's close is told apart as
    // Closed.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.closedWithoutAnswer)
        return ConfirmResult::Closed;
    if (box.clickedButton() == yes)
        return ConfirmResult::Yes;
    if (box.clickedButton() == no)
        return ConfirmResult::No;
    // A box that ends with neither button clicked and no title-bar close also counts as Closed.
    return ConfirmResult::Closed;
}

void QtDialogs::notice(const QString& message) {
    runBox(QMessageBox::NoIcon, message);
}

void QtDialogs::errorBox(const QString& text) {
    runBox(QMessageBox::Critical, text);
}

std::optional<QString> QtDialogs::openFileName(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

void QtDialogs::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

QString QtDialogs::dataHome() {
    return datafolder::xdgDataHome();
}

QStringList qtNameFilters(const QString& filter) {
    // Parts are taken in pairs: "Boards|*.sdk|All|*" gives "Boards (*.sdk)" and "All (*)". A
    // trailing description with no pattern is dropped, and an empty filter gives one empty part
    // and so no filters.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}
