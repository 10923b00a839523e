// The real desktop: Qt message boxes, Qt file dialogs and QDesktopServices (see
// Desktop.h for what each one shows). The game reads and writes no settings file, so
// the file dialogs remember nothing from one to the next and nothing between runs.
#pragma once

#include "Desktop.h"

class QtDesktop : public Desktop {
public:
    // Turns Qt's settings files off for the whole program (see QtDesktop.cpp) before
    // any file dialog is made.
    QtDesktop();

    ConfirmResult confirm(const QString& message) override;
    void notice(const QString& message) override;
    void errorBox(const QString& text) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    void openUrl(const QString& address) override;
    QByteArray dataHome() override;
};

// "Description|pattern|Description|pattern" → the Qt name filters
// "Description (pattern)".
QStringList qtNameFilters(const QString& filter);
