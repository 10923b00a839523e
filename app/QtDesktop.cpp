// Qt implementation of the desktop interface. The boxes and file dialogs are owned by
// the owner window and exec() makes them application-modal. The boxes themselves are
// made in MessageBoxes.cpp, which gives each one Qt::PlainText.
#include "QtDesktop.h"

#include "DataFolder.h"
#include "MessageBoxes.h"

#include <QDesktopServices>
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

} // namespace

QtDesktop::QtDesktop() {
    turnSettingsFilesOff();
}

ConfirmResult QtDesktop::confirm(const QString& message) {
    return runConfirmBox(owner_, message);
}

void QtDesktop::notice(const QString& message) {
    runOkBox(owner_, QMessageBox::NoIcon, message);
}

void QtDesktop::errorBox(const QString& text) {
    runOkBox(owner_, QMessageBox::Critical, text);
}

std::optional<QString> QtDesktop::openFileName(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, false);
}

std::optional<QString> QtDesktop::saveFileName(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, true);
}

void QtDesktop::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

QByteArray QtDesktop::dataHome() {
    return QByteArray::fromStdString(datafolder::xdgDataHome());
}
