// Starts the programs the game hands work to (the web browser) as a program started
// from the desktop starts: with every signal at its default action and none blocked,
// whatever the game has set for itself (it ignores SIGXFSZ and SIGPIPE so that a failed
// write becomes an error box, and an exec keeps ignored signals and the blocked set),
// in a session of its own and with the game's environment, less the game's own guard of
// the session bus: the program gets the session-bus address the game was started with
// (SessionBus.h). The program is run directly, each argument passed as it is, never
// through a shell; its arguments and environment are made before it is started. The
// game does not wait for it: a thread of its own collects the program's exit, so that a
// finished program does not linger as a zombie.
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <sys/types.h>

// Starts `program` (looked up in PATH when its name holds no slash) with `arguments`.
// Returns the started process's id, or -1 when it could not be started.
pid_t startProgram(const QByteArray& program, const QByteArrayList& arguments);
