// The session bus at start-up. Qt asks for the desktop's session bus (the menu bar looks
// for a global menu there, and the screen-reader bridge finds the accessibility bus
// through it). When no session bus runs, the D-Bus library would start one itself
// through dbus-launch ("autolaunch"): a daemon that outlives the game, with a file
// under ~/.dbus. So, before Qt starts, a game that finds no session bus names an
// address that connects nowhere and starts nothing; where a bus runs, nothing changes.
// The guard is the game's alone: a program the game starts (the web browser, through
// ProgramStarter.h) gets the address the game was started with, unset when it was
// unset, and finds the desktop's bus, or starts one, as a program started from the
// desktop does.
//
// A session bus runs when DBUS_SESSION_BUS_ADDRESS is set (not empty), or when
// $XDG_RUNTIME_DIR (an absolute path) holds "bus", a socket of this account, which the
// D-Bus library connects to when no address is set.
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

namespace sessionbus {

// An address the D-Bus library takes as it is: /dev/null is never a folder, so the
// connection fails at once, and no bus is started for it.
inline constexpr auto kNoBusAddress = "unix:path=/dev/null/no-session-bus";

// What DBUS_SESSION_BUS_ADDRESS must be set to, given its value (nothing: unset) and
// that of XDG_RUNTIME_DIR: kNoBusAddress when no session bus runs, otherwise nothing
// (the environment is left as it is).
std::optional<QByteArray> addressToSet(const std::optional<QByteArray>& address,
                                       const std::optional<QByteArray>& runtimeFolder);

// Reads the environment and sets the address when addressToSet() names one, keeping
// the address it replaced. Called once at start-up, before the application object is
// made.
void keepFromStartingOne();

// The environment for a program the game starts, from the game's own `environment`
// ("NAME=value" entries, as `environ`): as it is, except that the address
// keepFromStartingOne() set is the address the game was started with again, or is left
// out when that was unset.
QByteArrayList environmentForPrograms(const char* const* environment);

} // namespace sessionbus
