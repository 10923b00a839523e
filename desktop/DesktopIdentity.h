// The game's identity towards the desktop: the launcher's id ("games.velmor.Velmor",
// the name of the installed .desktop file, which docks and task bars match windows
// against) and the game's icon for every window, drawn from the SVG installed with
// the launcher and compiled into the program. The icon is rendered only when a window
// system asks for it, at the sizes it picks from kWindowIconSizes.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

namespace desktopidentity {

inline constexpr auto kDesktopFileName = "games.velmor.Velmor";
// The sizes window systems are offered for the title bar and task bar icon.
inline const QList<QSize> kWindowIconSizes = {QSize(16, 16), QSize(32, 32), QSize(48, 48),
                                              QSize(64, 64)};

// The game's icon.
QIcon gameIcon();
// Sets the desktop file name and the application's window icon; call once, after the
// application object is made and before the first window.
void apply();

} // namespace desktopidentity
