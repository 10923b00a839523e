// Giving a file a whole new content so that the name never shows a partly written
// file, for the saved-board file (SavedBoardFile.h).
//
// The bytes go to a file without a name (O_TMPFILE) in the folder of the name, which
// gets its name only once it is complete and synchronised; a kill at any instant
// leaves the folder with the old file or the new one under the name and nothing else.
// A new name is given with one link. An existing file is replaced by a link under a
// temporary name and a rename over the old one; those two calls run in a short-lived
// child process, which a kill of the game cannot stop half way, and which removes the
// temporary name again if the rename fails. A replacement first takes over the old
// file's owner, group, permission bits and exactly its extended attributes (its ACL
// among them), so that it never lets anyone read or write what the old file did not.
//
// On a file system without unnamed files a named temporary beside the file is used
// instead. A child process makes it, writes it, renames it over the old file or
// removes it again on any failure, so a kill of the game cannot leave it behind
// either; only a kill of that child itself, or the system going down while it runs,
// can. The children block every signal they can, so that a signal sent to the game's
// whole process group (an interrupt, a hang-up) does not stop them half way.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

// An open file descriptor, closed when it goes out of scope unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes it now; false when the system reports a failure, which can be the last
    // word on data written through it.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Writes all of `bytes` at the current offset; false on any failure.
bool writeAll(int fd, const std::string& bytes);

// Throws std::runtime_error with apptext::kStreamWriteError, the error of a write
// that failed part-way.
[[noreturn]] void failWrite();

// The name under which the system reaches the file open as `fd` ("/proc/self/fd/N"):
// read as a link it gives the file's path, and linked it gives the file a name.
std::string descriptorPath(int fd);

// Data and size on the disk; a file system that cannot synchronise a file says so
// with EINVAL, which is no failure of the write.
bool synchronise(int fd);

// The file being replaced: open, with its status as read through that descriptor.
struct ReplacedFile {
    int fd;
    struct stat status;
};

// Makes a file of `bytes` under `name` in the open folder `folder`, over `old` when it
// is given (then `name` must be the name `old` has there), or as a new name when null.
// Returns false, having changed nothing, when that cannot be done safely: the folder
// takes no new files, lets nothing be renamed or removed (append-only or immutable), the
// new file cannot take over the old one's owner, group, mode and extended attributes,
// or the name cannot be given (a new name that another program took meanwhile). Throws
// std::runtime_error with apptext::kStreamWriteError when writing the bytes fails; the
// new file is gone then.
bool replaceInFolder(int folder, const std::string& name, const std::string& bytes,
                     const ReplacedFile* old);

// Runs `work` in a child process with every signal blocked, so that neither a kill of
// the game nor a signal sent to its whole process group (an interrupt, a hang-up)
// stops it half way, and gives its result (0 to 255). Where no child can be made, runs
// it here. The child ends with _exit; `work` must not touch the game's state.
int inChild(const std::function<int()>& work);

// For tests alone: whether replacements may use files without a name. Off, they go
// through a named temporary, as on a file system that has no such files.
void setUnnamedFilesAllowedForTests(bool allowed);
