// Reading and writing a saved-board file on disk; the file's content is described in
// SavedBoard.h. The Save and Open commands (SaveOpen.cpp) call these two functions and
// show what they throw in the error box.
//
// Reading takes a bounded beginning of the file, piece by piece, opened without
// blocking, so that a huge file, an endless device or a pipe nobody writes to cannot
// stall the game.
//
// Writing opens the name the player chose as it stands, so the kernel follows its
// symbolic links and applies its own rules to them (a link another user planted in a
// shared sticky folder is refused); a link stays a link and its target gets the board.
// Then (FileReplacement.h):
//  - A regular file with one name is replaced whole: the folder it lives in is learnt
//    from what was opened, the bytes go to a new file there, which takes over the old
//    one's owner, group, permission bits and extended attributes (its ACL) and takes
//    the name only once everything is written and synchronised. A name that does not
//    exist yet is made the same way; a link that leads nowhere yet gets its target
//    from the kernel, created and written whole by a helper process that a kill of
//    the game cannot stop, and removed again when the write fails. A save that fails
//    part-way (a full disk, the file-size limit) or is killed at any instant leaves
//    the earlier save exactly as it was, or the new one, and no other file.
//  - Otherwise it is written in place: when no file can be made beside it (a folder
//    the player cannot write), when the folder lets nothing be renamed or removed
//    (append-only or immutable), when it has several names (every name must see the
//    new board), when the replacement could not keep its owner, group or extended
//    attributes, and for a device or a pipe (opened without blocking, never replaced
//    by a regular file). An existing file must itself be writable. A regular file is
//    first given room for the new content and refused when the file-size limit would
//    cut it short; then the bytes are written from its start and the file is cut to
//    their length.
// A write past the file-size limit or into a pipe whose reader has gone fails as a
// write error only once ignoreWriteSignals() (WriteSignals.h) has run, as it does at
// start-up.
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
