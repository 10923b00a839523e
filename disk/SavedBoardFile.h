// Reading and writing a saved-board file on disk; the file's content is described in
// SavedBoard.h. Paths are bytes, exactly as the system names the file: the program
// converts the names its dialogs give at its own edge, and turns a failure (the step
// and the system's reason, DiskResult.h) into the player's message.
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
//    exist yet is made the same way, in one step: never empty or half written, and
//    never over a file that appeared meanwhile (the save then fails with EEXIST). A
//    link that leads nowhere yet is followed, link by link, to the name it leads to,
//    which is made the same way. A save that fails part-way (a full disk, the
//    file-size limit) or is killed at any instant leaves the earlier save exactly as it
//    was, or the new one, and no other file.
//  - Otherwise it is written in place: when no file can be made beside it (a folder
//    the player cannot write), when the folder lets nothing be renamed or removed
//    (append-only or immutable), when it has several names (every name must see the
//    new board), when the replacement could not keep its owner, group or extended
//    attributes, and for a device or a pipe (opened without blocking, never replaced
//    by a regular file). An existing file must itself be writable. A regular file is
//    first given room for the new content and refused when the file-size limit would
//    cut it short; then the bytes are written from its start and the file is cut to
//    their length.
//
// Known limits: a write in place is not atomic: a failure or a kill part-way can leave
// the old board partly overwritten (the room claimed first makes a full disk or the
// file-size limit fail before any byte is touched). Extended attributes of the
// `trusted.` namespace cannot be seen by an ordinary player and are not carried over
// to a replacement.
//
// A write past the file-size limit or into a pipe whose reader has gone fails as a
// write error only once setSignalsForSaving() (WriteSignals.h) has run, as it does at
// start-up.
#pragma once

#include "DiskResult.h"
#include "SavedBoard.h"

#include <string>

// Reads lines 1 to 4 of the file at `path` into `lines`, as TSavedBoardReader keeps
// them; a pipe with nobody writing gives what it holds at the moment. Fails at
// DiskStep::Open when the file cannot be opened or is a folder (EISDIR), at
// DiskStep::Read when reading it fails.
DiskResult readSavedBoardFile(const std::string& path, TSavedBoardLines& lines);

// Makes `bytes` the whole content of the file at `path`. Fails at DiskStep::Create
// when the file can be neither replaced nor opened for writing (nothing is changed
// then), and at DiskStep::Write when writing it fails.
DiskResult writeSavedBoardFile(const std::string& path, const std::string& bytes);
