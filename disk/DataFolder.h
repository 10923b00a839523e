// The per-user data folder. It lies in the XDG data home: "<data home>/standard
// sudoku/", always written with a trailing "/", and its subfolder "saves" (no trailing
// separator), where both file dialogs start.
//
// Paths here are bytes, exactly as the system names the folders: a data home whose
// name is not valid UTF-8 is used as it stands, never replaced by a decoded look-alike.
#pragma once

#include <QByteArray>

namespace datafolder {

// The account's home folder: $HOME when it is an absolute path, otherwise the home
// that the password database gives the account, as other desktop programs do. Empty
// when neither is known.
QByteArray homeFolder();

// $XDG_DATA_HOME when it is an absolute path (a relative or empty one is ignored),
// otherwise "<home>/.local/share". Empty when no home is known either.
QByteArray xdgDataHome();

// "<dataHome>/standard sudoku/".
QByteArray dataFolder(const QByteArray& dataHome);

// "<dataHome>/standard sudoku/saves".
QByteArray savesFolder(const QByteArray& dataHome);

// Makes the data home when it is missing, then the data folder and its saves folder,
// one level each. Nothing is made for an empty or relative data home. A failure is
// ignored: the game runs on without them.
void makeDataFolders(const QByteArray& dataHome);

} // namespace datafolder
