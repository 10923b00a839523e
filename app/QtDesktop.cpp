// Qt implementation of the desktop interface. The boxes have no parent and exec()
// makes them application-modal.
#include "QtDesktop.h"

#include "AppText.h"
#include "CentreOnScreen.h"
#include "DataFolder.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {

// Qt's file dialog keeps its history, last folder, view mode and sidebar in the
// settings file "QtProject" of the user's configuration folder (with fallbacks in the
// system's), reading it whenever a dialog is made and writing it whenever one is
// destroyed. Pointing every settings location of the program, for both formats and
// both scopes, below /dev/null, which is a device on every Linux system and so never a
// folder, leaves Qt nothing to find there and nowhere to make a file, for any user,
// root included.
void turnSettingsFilesOff() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
}

// A message box centred on the screen (rather than on whatever window is active) that
// tells a close through its title bar apart from the Escape button: QMessageBox
// itself reports such a close as a click on the Escape button.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedWithoutAnswer = false;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box
        centreOnScreen(this);
    }
    void closeEvent(QCloseEvent* event) override {
        if (clickedButton() == nullptr)
            closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }
};

// A file dialog centred on the screen.
class CentredFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        centreOnScreen(this);
    }
};

void runBox(QMessageBox::Icon icon, const QString& message) {
    CentredBox box(icon, QString::fromLatin1(apptext::kTitle), message);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save) {
    CentredFileDialog dialog(nullptr, QString(), request.initialFolder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

QtDesktop::QtDesktop() {
    turnSettingsFilesOff();
}

ConfirmResult QtDesktop::confirm(const QString& message) {
    CentredBox box(QMessageBox::Question, QStringLiteral("Confirm"), message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.closedWithoutAnswer)
        return ConfirmResult::Closed;
    if (box.clickedButton() == yes)
        return ConfirmResult::Yes;
    if (box.clickedButton() == no)
        return ConfirmResult::No;
    return ConfirmResult::Closed;
}

void QtDesktop::notice(const QString& message) {
    runBox(QMessageBox::NoIcon, message);
}

void QtDesktop::errorBox(const QString& text) {
    runBox(QMessageBox::Critical, text);
}

std::optional<QString> QtDesktop::openFileName(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QString> QtDesktop::saveFileName(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

void QtDesktop::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

QByteArray QtDesktop::dataHome() {
    return datafolder::xdgDataHome();
}

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}
