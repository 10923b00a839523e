// Replacing a file through a new one in its folder (FileReplacement.h), with the
// system's own calls.
#include "FileReplacement.h"

#include "AppText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>

namespace {

std::atomic<bool> unnamedFilesAllowed{true};

std::string temporaryName(const std::string& name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string temporary = name + '.';
    for (int i = 0; i < 6; ++i)
        temporary += letters[pick(random)];
    return temporary;
}

// Whether entries of the folder can be renamed and removed: not when it is append-only
// or immutable (a file system without such flags has neither).
bool entriesCanGo(int folder) {
    int flags = 0;
    if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0)
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) == 0;
}

// The names of the extended attributes of the open file; false when they cannot be
// listed. A file system without extended attributes has none.
bool attributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // grown meanwhile: ask again
            return false;
    }
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = list.find('\0', start);
        names.push_back(list.substr(start, end - start));
        start = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
}

// The value of attribute `name` of the open file; false when it cannot be read.
bool attributeValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// Gives `to` exactly the extended attributes of `from`: the same values, and none of
// its own (an ACL inherited from the folder's default ACL, say).
bool copyAttributes(int from, int to) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!attributeNames(from, wanted) || !attributeNames(to, present))
        return false;
    for (const std::string& name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    std::string value;
    std::string current;
    for (const std::string& name : wanted) {
        if (!attributeValue(from, name, value))
            return false;
        if (attributeValue(to, name, current) && current == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// The old file's owner and group first (changing them clears set-user and set-group
// bits), then its attributes (an ACL sets the group bits to its mask), then its mode,
// which agrees with that ACL.
bool takeOver(const ReplacedFile& old, int to) {
    return ::fchown(to, old.status.st_uid, old.status.st_gid) == 0 && copyAttributes(old.fd, to) &&
           ::fchmod(to, old.status.st_mode & 07777) == 0;
}

} // namespace

int inChild(const std::function<int()>& work) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 1;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0)
        return work();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

namespace {

// Gives the unnamed file open as `fd` the name `name` in `folder`, over the file of
// that name. Linux cannot link over an existing name, so the file is linked under a
// temporary name and renamed over the old one. A kill between the two calls would
// leave the temporary name behind; so a child process makes both calls (and removes
// the temporary name again if the rename fails). The child makes system calls only.
bool nameOver(int fd, int folder, const std::string& name) {
    const std::string self = descriptorPath(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary = temporaryName(name);
        const int code = inChild([&] {
            if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
                return errno == EEXIST ? 3 : 1;
            if (::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
                return 0;
            return ::unlinkat(folder, temporary.c_str(), 0) == 0 ? 1 : 2;
        });
        if (code == 2) // the temporary name stays: the save fails rather than say nothing
            failWrite();
        if (code != 3)
            return code == 0;
    }
    return false;
}

// The unnamed way: an O_TMPFILE file in the folder. Gives `unsupported` when the file
// system has no such files.
bool replaceUnnamed(int folder, const std::string& name, const std::string& bytes,
                    const ReplacedFile* old, bool& unsupported) {
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, old ? 0600 : 0666);
    if (fd < 0) {
        unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return false;
    }
    Descriptor file(fd);
    if (old != nullptr && !takeOver(*old, fd))
        return false;
    // On failure the unnamed file simply goes with its descriptor.
    if (!writeAll(fd, bytes) || !synchronise(fd))
        failWrite();
    if (old == nullptr) {
        // A new name is one link, which fails rather than take a name made meanwhile.
        const std::string self = descriptorPath(fd);
        return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    return nameOver(fd, folder, name);
}

// The named way, for a file system without unnamed files: a temporary beside the file,
// written and renamed over it, all in a child process (inChild) so that a kill of the
// game cannot leave the temporary behind; the child removes it on every failure.
// Gives 0 when done, 1 when nothing was changed, 2 when writing failed.
int replaceNamedHere(int folder, const std::string& name, const std::string& bytes,
                     const ReplacedFile* old, const std::vector<std::string>& temporaries) {
    int fd = -1;
    std::string temporary;
    for (std::size_t attempt = 0; attempt < temporaries.size() && fd < 0; ++attempt) {
        temporary = temporaries[attempt];
        fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      old ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return 1;
    }
    if (fd < 0)
        return 1;
    Descriptor file(fd);
    int code = 0;
    if (old != nullptr && !takeOver(*old, fd))
        code = 1;
    else if (!writeAll(fd, bytes) || !synchronise(fd) || !file.close())
        code = 2;
    else if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        code = 1;
    if (code != 0)
        ::unlinkat(folder, temporary.c_str(), 0);
    return code;
}

bool replaceNamed(int folder, const std::string& name, const std::string& bytes,
                  const ReplacedFile* old) {
    std::vector<std::string> temporaries;
    for (int i = 0; i < 100; ++i)
        temporaries.push_back(temporaryName(name));
    const int code =
        inChild([&] { return replaceNamedHere(folder, name, bytes, old, temporaries); });
    if (code == 2)
        failWrite();
    return code == 0;
}

} // namespace

void failWrite() {
    throw std::runtime_error(apptext::kStreamWriteError);
}

std::string descriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool synchronise(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool replaceInFolder(int folder, const std::string& name, const std::string& bytes,
                     const ReplacedFile* old) {
    // Renaming over a name removes the old entry, and a failed save removes its
    // temporary name: neither can be done in an append-only folder. A new name needs
    // neither when it is given in one link.
    const bool canRemove = entriesCanGo(folder);
    if (old != nullptr && !canRemove)
        return false;
    bool unsupported = !unnamedFilesAllowed;
    bool done = !unsupported && replaceUnnamed(folder, name, bytes, old, unsupported);
    if (!done && unsupported && canRemove)
        done = replaceNamed(folder, name, bytes, old);
    if (done)
        synchronise(folder); // the new name on the disk too
    return done;
}

void setUnnamedFilesAllowedForTests(bool allowed) {
    unnamedFilesAllowed = allowed;
}
