// The per-user data folder. It lies in the XDG data home: "<data home>/standard
// sudoku/", always written with a trailing "/", and its subfolder "saves" (no trailing
// separator), where both file dialogs start.
//
// Paths here are bytes, exactly as the system names the folders: a data home whose
// name is not valid UTF-8 is used as it stands, never replaced by a decoded look-alike.
//
// Every folder the game makes here (the data home's missing levels, its own folder,
// the saves folder) is made 0700, readable by the player alone, as the XDG base
// directory rules ask; folders that already exist are left as they are.
#pragma once

#include <string>

namespace datafolder {

// The account's home folder: $HOME when it is an absolute path, otherwise the home
// that the password database gives the account, as other desktop programs do. Empty
// when neither is known.
std::string homeFolder();

// $XDG_DATA_HOME when it is an absolute path (a relative or empty one is ignored),
// otherwise "<home>/.local/share". Empty when no home is known either.
std::string xdgDataHome();

// "<dataHome>/standard sudoku/".
std::string dataFolder(const std::string& dataHome);

// "<dataHome>/standard sudoku/saves".
std::string savesFolder(const std::string& dataHome);

// Makes the data home when it is missing, then the data folder and its saves folder,
// one level each. Nothing is made for an empty or relative data home. A failure is
// ignored: the game runs on without them.
void makeDataFolders(const std::string& dataHome);

} // namespace datafolder
