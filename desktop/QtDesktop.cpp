// Qt implementation of the desktop interface. The boxes and file dialogs are owned by
// the owner window and exec() makes them application-modal. The boxes themselves are
// made in MessageBoxes.cpp, which gives each one Qt::PlainText.
#include "QtDesktop.h"

#include "MessageBoxes.h"
#include "ProgramStarter.h"

#include <QSettings>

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

QtDesktop::QtDesktop(QString boxTitle, std::function<QByteArray()> dataHome)
    : boxTitle_(std::move(boxTitle)), dataHome_(std::move(dataHome)) {
    turnSettingsFilesOff();
}

ConfirmResult QtDesktop::confirm(const QString& message) {
    return runConfirmBox(owner_, message);
}

void QtDesktop::notice(const QString& message) {
    runOkBox(owner_, QMessageBox::NoIcon, boxTitle_, message);
}

void QtDesktop::errorBox(const QString& text) {
    runOkBox(owner_, QMessageBox::Critical, boxTitle_, text);
}

std::optional<QString> QtDesktop::openFileName(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, false);
}

std::optional<QString> QtDesktop::saveFileName(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, true);
}

// The desktop's own opener picks the browser; whether it starts is not reported, as
// Desktop.h says, so a missing xdg-open shows nothing either.
void QtDesktop::openUrl(const QString& address) {
    startProgram("xdg-open", {address.toUtf8()});
}

QByteArray QtDesktop::dataHome() {
    return dataHome_ ? dataHome_() : QByteArray();
}
