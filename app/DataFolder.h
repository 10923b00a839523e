// The per-user data folder. It lies in the XDG data home ($XDG_DATA_HOME when that
// is an absolute path, else ~/.local/share): "<data home>/standard sudoku/", always
// written with a trailing "/", and its subfolder "saves" (no trailing separator),
// where both file dialogs start.
#pragma once

#include <QString>

namespace datafolder {

// $XDG_DATA_HOME if set to an absolute path, otherwise $HOME/.local/share.
QString xdgDataHome();

// "<dataHome>/standard sudoku/".
QString dataFolder(const QString& dataHome);

// "<dataHome>/standard sudoku/saves".
QString savesFolder(const QString& dataHome);

// Makes the data home when it is missing, then the data folder and its saves folder,
// one level each. A failure is ignored: the game runs on without them.
void makeDataFolders(const QString& dataHome);

} // namespace datafolder
