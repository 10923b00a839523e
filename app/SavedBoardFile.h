// Reading and writing a saved-board file on disk; the file's content is described in
// SavedBoard.h. The Save and Open commands (SaveOpen.cpp) call these two functions and
// show what they throw in the error box.
//
// Reading takes a bounded beginning of the file, piece by piece, opened without
// blocking, so that a huge file, an endless device or a pipe nobody writes to cannot
// stall the game.
//
// Writing follows the name the player chose through any symbolic links to the file
// they end at, so a link stays a link and its target gets the board. Then:
//  - A regular file with one name (or a file that does not exist yet) is replaced
//    whole: the bytes go to a new file beside it, which takes its name only once
//    everything is written and synchronised, so a write that fails part-way (a full
//    disk) leaves the earlier save exactly as it was and no temporary file behind.
//    The new file keeps the old one's owner, group and permission bits.
//  - Otherwise it is written in place: when no file can be made beside it (a folder
//    the player cannot write), when it has several names (every name must see the new
//    board), when the replacement could not keep its owner or group, and for a device
//    or a pipe (opened without blocking, never replaced by a regular file). An
//    existing file must itself be writable. A regular file is first given room for
//    the new content and refused when the file-size limit would cut it short; then the
//    bytes are written from its start and the file is cut to their length.
#pragma once

#include "SavedBoard.h"

#include <QString>

#include <string>

// Lines 1 to 4 of the file at `path`, as TSavedBoardReader keeps them; a pipe with
// nobody writing gives what it holds at the moment. Throws std::runtime_error with
// apptext::kCannotOpen ("Cannot open file "<path>". <reason>") when the file cannot be
// opened or read, or is a folder.
TSavedBoardLines readSavedBoardFile(const QString& path);

// Makes `bytes` the whole content of the file at `path`. Throws std::runtime_error with
// apptext::kCannotCreate ("Cannot create file "<path>". <reason>") when the file can be
// neither replaced nor opened for writing (nothing is changed then), and with
// apptext::kStreamWriteError when writing it fails.
void writeSavedBoardFile(const QString& path, const std::string& bytes);
