// Start-up: the signals a save depends on set, no session bus started where none runs,
// the application name, style and desktop identity, the pointer tracker, the three
// windows in their order, the main window as the owner of every box and file dialog,
// the message loop until the main window closes, and the end. The game takes no
// command-line arguments.
#include "Accessibility.h"
#include "AppText.h"
#include "DesktopIdentity.h"
#include "FirstPaintExit.h"
#include "GameDesktop.h"
#include "PointerTracker.h"
#include "SessionBus.h"
#include "StartupStyle.h"
#include "WindowSet.h"
#include "WriteSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A write past the file-size limit or into a closed pipe fails as an error box
    // instead of ending the game, and a save can wait for its helper process.
    setSignalsForSaving();
    // Where no session bus runs, Qt's requests for one start none; the programs the game
    // starts are not held to that (SessionBus.h).
    sessionbus::keepFromStartingOne();
    // Qt sees the program's name alone, so its own options (-reverse, -style,
    // -platform, ...) cannot change the game; its environment variables still apply.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    // The title "Velmor 1.0" is each window's caption, not Qt's display name, which
    // Qt would append to every caption.
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setStyle(new StartupStyle);
    desktopidentity::apply();
    installAccessibleControls();

    PointerTracker pointerTracker;
    GameDesktop desktop;
    WindowSet windows(desktop);
    desktop.setOwnerWindow(windows.Form1.get());
    exitAfterFirstPaintIfAsked(windows.Form1.get());
    windows.Form1->show();
    return QApplication::exec();
}
