// Giving a file a whole new content so that its name never shows a partly written
// file, for the saved-board file (SavedBoardFile.h).
//
// The bytes go to a new file in the folder of the name, which gets the name only once
// it is complete and synchronised (its data before its name, the folder's entry after
// it); a kill at any instant leaves the folder with the old file or the new one under
// the name and nothing else.
//  - The new file has no name while it is written (O_TMPFILE). A new name is then given
//    with one link, which fails rather than take a name another program made meanwhile.
//    An existing file is replaced by a link under a temporary name and a rename over
//    the old one: those two calls run in a helper process (HelperProcess.h) that a kill
//    of the game cannot stop half way, and which removes the temporary name again when
//    the rename fails; the save then fails, with the old file whole under its name.
//  - On a file system without unnamed files, or without /proc to link one by, a named
//    temporary is made beside the file instead, written and synchronised, and renamed
//    over the old file; a new name is given by a rename that never replaces
//    (RENAME_NOREPLACE), or where the file system lacks that by a link and the removal
//    of the temporary. Where it lacks both, a new name is refused (EOPNOTSUPP) rather
//    than risk taking over a file that appeared meanwhile or showing an empty one. That
//    whole named way runs in a helper too, for the same reason: a kill of the game cannot
//    leave the temporary behind; only the system going down while it runs can.
// Temporary names are short (".velmor-" and eight random letters and digits), so a
// name of any length the file system takes can be replaced.
//
// A replacement first takes over the old file's owner, group, permission bits and
// exactly its extended attributes (OldFileRights.h). A helper that dies by a signal,
// stops, or whose outcome cannot be read ends the save as a failure: the game removes
// the temporary name itself, unless the new file already has the name.
#pragma once

#include "DiskResult.h"

#include <string>

#include <sys/stat.h>

// The file being replaced: open, with its status as read through that descriptor.
struct ReplacedFile {
    int fd;
    struct stat status;
};

// The one result of a replacement.
struct Replacement {
    enum class Outcome {
        Done,         // the new file has the name
        WriteInPlace, // nothing changed; the old file must be written in place instead
        Failed,       // nothing changed; the save fails with `failure`
    };
    Outcome outcome = Outcome::Done;
    DiskResult failure; // when Failed

    static Replacement done() { return {}; }
    static Replacement inPlace() { return {Outcome::WriteInPlace, {}}; }
    static Replacement failed(DiskStep step, int error) {
        return {Outcome::Failed, DiskResult::failure(step, error)};
    }
};

// Makes a file of `bytes` under `name` in the open folder `folder`, over `old` when it
// is given (then `name` must be the name `old` has there), or as a new name when null.
// Over an old file it gives WriteInPlace when that cannot be done safely: the folder
// takes no new files, lets nothing be renamed or removed (append-only or immutable),
// or the new file cannot take over the old one's rights. A new name that cannot be
// made fails at DiskStep::Create, among others with EEXIST when the name appeared
// meanwhile. Writing, synchronising or naming the new file fails at DiskStep::Write.
Replacement replaceInFolder(int folder, const std::string& name, const std::string& bytes,
                            const ReplacedFile* old);

// Where a test stops, kills or holds up the helper (ReplacementTestSettings::helperStop).
enum class HelperPoint {
    Start,        // before anything
    BeforeNaming, // the new file is whole under its temporary name
};

// For tests alone: the system and file system a replacement sees, and a call the helper
// makes at each HelperPoint (async-signal-safe: it may raise a signal, sleep, or have
// the system refuse the helper's later calls).
struct ReplacementTestSettings {
    bool unnamedFiles = true;    // off: as on a file system without O_TMPFILE
    bool descriptorLinks = true; // off: as without /proc, where no unnamed file gets a name
    bool renameNoReplace = true; // off: as on a file system without RENAME_NOREPLACE
    bool links = true;           // off: as on a file system without hard links
    void (*helperStop)(HelperPoint) = nullptr;
};
void setReplacementForTests(const ReplacementTestSettings& settings);
