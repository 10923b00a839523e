// Reading and writing a saved-board file (SavedBoardFile.h) with the system's own
// calls, so that every failure is seen where it happens and named by its system reason.
#include "SavedBoardFile.h"

#include "Descriptor.h"
#include "FileReplacement.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the file-size limit lets a file grow to `size` bytes.
bool withinFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

DiskResult writeFailed() {
    return DiskResult::failure(DiskStep::Write, errno);
}

// Writes over the file open in `file`. Not crash-safe: a failure part-way leaves the
// old content partly overwritten. For a regular file the room for the new content is
// claimed first, so that a disk without room for a longer board or the file-size limit
// fails the save before any byte of the old content is touched.
DiskResult writeInPlace(Descriptor& file, const std::string& bytes) {
    struct stat status = {};
    if (::fstat(file.get(), &status) != 0)
        return writeFailed();
    if (S_ISREG(status.st_mode)) {
        const auto size = static_cast<off_t>(bytes.size());
        if (!withinFileSizeLimit(bytes.size()))
            return DiskResult::failure(DiskStep::Write, EFBIG);
        if (::fallocate(file.get(), 0, 0, size) != 0 &&
            (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
            return writeFailed();
        if (!writeAll(file.get(), bytes.data(), bytes.size()) ||
            ::ftruncate(file.get(), size) != 0 || !synchronise(file.get()))
            return writeFailed();
    } else if (!writeAll(file.get(), bytes.data(), bytes.size())) {
        return writeFailed();
    }
    if (!file.close())
        return writeFailed();
    return DiskResult::success();
}

// The folder part of `path` and its last name.
void split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    folder = slash == std::string::npos ? std::string(".")
             : slash == 0               ? std::string("/")
                                        : path.substr(0, slash);
}

// Where the file open as `fd` lives: its folder, opened, and its name there. Learnt
// from the descriptor and checked against the folder, so that the file replaced is the
// one the kernel opened; any doubt (a file that lost its name meanwhile, a folder the
// player cannot read) gives -1, and the file is then written in place.
int locate(int fd, const struct stat& opened, std::string& name) {
    char where[PATH_MAX];
    const std::string self = descriptorPath(fd);
    const ssize_t length = ::readlink(self.c_str(), where, sizeof where);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof where || where[0] != '/')
        return -1;
    std::string folderPath;
    split(std::string(where, static_cast<std::size_t>(length)), folderPath, name);
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    struct stat there = {};
    if (name.empty() || ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        there.st_dev != opened.st_dev || there.st_ino != opened.st_ino) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// Replaces the file open in `file` through a new one when it is a regular file with
// one name, else (or when that cannot be done safely) writes it in place.
DiskResult saveOver(Descriptor& file, const std::string& bytes) {
    ReplacedFile old{file.get(), {}};
    if (::fstat(file.get(), &old.status) == 0 && S_ISREG(old.status.st_mode) &&
        old.status.st_nlink == 1) {
        std::string name;
        const Descriptor folder(locate(file.get(), old.status, name));
        if (folder.get() >= 0) {
            const Replacement replaced = replaceInFolder(folder.get(), name, bytes, &old);
            if (replaced.outcome == Replacement::Outcome::Done)
                return DiskResult::success();
            if (replaced.outcome == Replacement::Outcome::Failed)
                return replaced.failure;
        }
    }
    return writeInPlace(file, bytes);
}

// The text of the symbolic link at `path`; false when it cannot be read.
bool readLink(const std::string& path, std::string& text) {
    text.resize(PATH_MAX);
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
        if (length >= 0)
            errno = ENAMETOOLONG;
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    return true;
}

// Makes the name `path`, which names no file yet, a new file of `bytes`. A link that
// leads nowhere yet is followed link by link (the kernel has just followed the same
// links for the player, with its own rules) to the name it leads to.
DiskResult createNew(std::string path, const std::string& bytes) {
    for (int hop = 0; hop <= 40; ++hop) { // the kernel's own limit of links in a row
        struct stat status = {};
        if (::lstat(path.c_str(), &status) == 0) {
            if (!S_ISLNK(status.st_mode)) // a file appeared meanwhile: it is not taken
                return DiskResult::failure(DiskStep::Create, EEXIST);
            std::string target;
            if (!readLink(path, target))
                return DiskResult::failure(DiskStep::Create, errno);
            if (target.empty() || target.front() != '/') {
                std::string folder;
                std::string name;
                split(path, folder, name);
                target = folder + "/" + target;
            }
            path = target;
            continue;
        }
        if (errno != ENOENT)
            return DiskResult::failure(DiskStep::Create, errno);
        std::string folderPath;
        std::string name;
        split(path, folderPath, name);
        if (name.empty() || name == "." || name == "..")
            return DiskResult::failure(DiskStep::Create, EISDIR);
        const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return DiskResult::failure(DiskStep::Create, errno);
        const Replacement made = replaceInFolder(folder.get(), name, bytes, nullptr);
        if (made.outcome == Replacement::Outcome::Failed)
            return made.failure;
        return DiskResult::success();
    }
    return DiskResult::failure(DiskStep::Create, ELOOP);
}

} // namespace

DiskResult writeSavedBoardFile(const std::string& path, const std::string& bytes) {
    // The name the player chose is opened as it stands: the kernel follows its links
    // and applies its own rules to them. Without blocking, so that a pipe nobody reads
    // cannot stall the game. A file the player may not write is neither replaced nor
    // touched, and a folder is refused with the system's reason.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            return DiskResult::failure(DiskStep::Create, errno);
        return createNew(path, bytes);
    }
    Descriptor file(fd);
    return saveOver(file, bytes);
}

DiskResult readSavedBoardFile(const std::string& path, TSavedBoardLines& lines) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return DiskResult::failure(DiskStep::Open, errno);
    const Descriptor file(fd);
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        return DiskResult::failure(DiskStep::Open, EISDIR);

    TSavedBoardReader reader;
    char piece[4096];
    for (;;) {
        const ssize_t count = ::read(fd, piece, sizeof piece);
        if (count > 0) {
            if (!reader.feed(std::string_view(piece, static_cast<std::size_t>(count))))
                break;
        } else if (count == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            return DiskResult::failure(DiskStep::Read, errno);
        }
    }
    lines = reader.lines();
    return DiskResult::success();
}
