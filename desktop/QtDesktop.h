// The real desktop: Qt message boxes (MessageBoxes.h), Qt file dialogs (FileDialogs.h)
// and the web browser started through xdg-open (ProgramStarter.h) (see Desktop.h for
// what each one shows). The game reads and writes no settings file, so the file dialogs
// remember nothing from one to the next and nothing between runs.
#pragma once

#include "Desktop.h"
#include "FileDialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QtDesktop : public Desktop {
public:
    // Turns Qt's settings files off for the whole program (see QtDesktop.cpp) before
    // any file dialog is made. The notice and error boxes carry `boxTitle`; dataHome()
    // answers with what `dataHome` finds, asked anew each time.
    QtDesktop(QString boxTitle, std::function<QByteArray()> dataHome);

    // The window that owns every box and file dialog from now on: the main window, set
    // once the window set is made. The window system hands the keyboard back to it when
    // one of them closes. Until then, and once it is gone, they have no owner.
    void setOwnerWindow(QWidget* window) { owner_ = window; }

    ConfirmResult confirm(const QString& message) override;
    void notice(const QString& message) override;
    void errorBox(const QString& text) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    void openUrl(const QString& address) override;
    QByteArray dataHome() override;

private:
    QString boxTitle_;
    std::function<QByteArray()> dataHome_;
    QPointer<QWidget> owner_;
};
