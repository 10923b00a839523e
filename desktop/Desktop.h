// Desktop: everything the game asks of the desktop, through one door: the message
// boxes, the file dialogs, the web browser and the data home. The game talks only to
// this interface; QtDesktop shows the real boxes, and the tests put a scripted
// stand-in in its place.
//
// Boxes (all modal, centred on the screen, owned by the main window, their text shown
// as plain text, character for character):
//  - confirm: title "Confirm", question icon, the message, "&Yes" (default, Enter) and
//    "&No" (Escape); closing the box through its close button answers neither.
//  - notice: the game's title ("Velmor 1.0"), the message, one "OK", no icon.
//  - error: the game's title, error icon, the text of errorBoxText(), one "OK".
// File dialogs (modal, centred, owned by the main window): filter in the game's own
// "Description|pattern" form (for example "Zadirovo Dudoze|*.std"), a default suffix
// added to a typed name without one, an initial folder and a proposed file name (empty:
// none). The open dialog also returns names of files that do not exist; the save dialog
// asks nothing about existing files. They never open a file they list.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The error's text, followed by a full stop when its last byte (UTF-8) sorts after ".".
QString errorBoxText(const QString& errorText);

enum class ConfirmResult { Yes, No, Closed };

struct FileDialogRequest {
    QString filter;        // "Description|pattern"
    QString defaultSuffix; // without the dot, e.g. "std"
    QString initialFolder;
    QString proposedName; // file name or full path; empty for none
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual ConfirmResult confirm(const QString& message) = 0;
    virtual void notice(const QString& message) = 0;
    // Shows `text` exactly as given; callers pass it through errorBoxText() first
    // (showError does both).
    virtual void errorBox(const QString& text) = 0;
    // The full path chosen, or nothing when the player cancels.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Asks the desktop to open the address in the default browser, a program that
    // starts with every signal at its default and none blocked; the outcome is not
    // reported.
    virtual void openUrl(const QString& address) = 0;
    // The XDG data home in which the game keeps its data folder, as the bytes the
    // system names it by (see DataFolder.h); empty when the account has no home.
    virtual QByteArray dataHome() = 0;

    // The error box for an error raised inside a command.
    void showError(const QString& errorText) { errorBox(errorBoxText(errorText)); }
};
