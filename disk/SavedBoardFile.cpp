// Reading and writing a saved-board file (SavedBoardFile.h) with the system's own
// calls, so that every failure is seen where it happens and named by its system reason.
#include "SavedBoardFile.h"

#include "AppText.h"
#include "FileReplacement.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The system's message for `code`, without its trailing blanks and full stops.
QString systemReason(int code) {
    QString reason = QString::fromLocal8Bit(std::strerror(code));
    while (!reason.isEmpty() &&
           (reason.back() == QLatin1Char(' ') || reason.back() == QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

[[noreturn]] void failFile(const char* pattern, const QString& path, int code) {
    fail(QString::fromLatin1(pattern).arg(QDir::toNativeSeparators(path), systemReason(code)));
}

// Whether the file-size limit lets a file grow to `size` bytes.
bool withinFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

// Writes over the file open in `file`. Not crash-safe: a failure part-way leaves the
// old content partly overwritten. For a regular file the room for the new content is
// claimed first, so that a disk without room for a longer board or the file-size limit
// fails the save before any byte of the old content is touched.
void writeInPlace(Descriptor& file, const std::string& bytes) {
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        failWrite();
    const bool regular = S_ISREG(status.st_mode);
    if (regular) {
        const auto size = static_cast<off_t>(bytes.size());
        if (!withinFileSizeLimit(bytes.size()))
            failWrite();
        if (::fallocate(file.get(), 0, 0, size) != 0 &&
            (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
            failWrite();
        if (!writeAll(file.get(), bytes) || ::ftruncate(file.get(), size) != 0 ||
            !synchronise(file.get()))
            failWrite();
    } else if (!writeAll(file.get(), bytes)) {
        failWrite();
    }
    if (!file.close())
        failWrite();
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
    const std::string path(where, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    name = path.substr(slash + 1);
    const std::string folderPath = slash == 0 ? std::string("/") : path.substr(0, slash);
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    struct stat there {};
    if (name.empty() || ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        there.st_dev != opened.st_dev || there.st_ino != opened.st_ino) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// Replaces the file open in `file` through a new one when it is a regular file with
// one name, else (or when that cannot be done safely) writes it in place.
void saveOver(Descriptor& file, const std::string& bytes) {
    ReplacedFile old{file.get(), {}};
    if (::fstat(file.get(), &old.status) == 0 && S_ISREG(old.status.st_mode) &&
        old.status.st_nlink == 1) {
        std::string name;
        const Descriptor folder(locate(file.get(), old.status, name));
        if (folder.get() >= 0 && replaceInFolder(folder.get(), name, bytes, &old))
            return;
    }
    writeInPlace(file, bytes);
}

// Makes the file `path` names as a new name in its folder; false when that cannot be
// done (the folder takes no new files, or the name was taken meanwhile).
bool createNew(const std::string& path, const std::string& bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folderPath = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : path.substr(0, slash);
    if (name.empty() || name == "." || name == "..")
        return false;
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 && replaceInFolder(folder.get(), name, bytes, nullptr);
}

// Lets the kernel create the file that `chosen` leads to (a link to a file not made yet,
// or a name in a folder that takes no file made beside it) and writes it whole. Run in
// a child process (inChild), so that a kill of the game cannot leave the new file
// empty or half written; a failed write removes it again. Gives 0 when done, 1 when a
// file with content was there after all, 2 when writing failed, and 10 + errno when the
// kernel refused to create it.
int createThroughKernel(const QByteArray& chosen, int flags, const std::string& bytes) {
    const int fd = ::open(chosen.constData(), flags | O_CREAT, 0666);
    if (fd < 0)
        return 10 + std::min(errno, 240);
    Descriptor file(fd);
    struct stat made {};
    if (::fstat(fd, &made) != 0 || !S_ISREG(made.st_mode) || made.st_size != 0 ||
        made.st_nlink != 1)
        return 1;
    std::string name;
    const Descriptor folder(locate(fd, made, name));
    if (writeAll(fd, bytes) && synchronise(fd) && file.close())
        return 0;
    struct stat there {};
    if (folder.get() >= 0 &&
        ::fstatat(folder.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_dev == made.st_dev && there.st_ino == made.st_ino)
        ::unlinkat(folder.get(), name.c_str(), 0);
    return 2;
}

} // namespace

void writeSavedBoardFile(const QString& path, const std::string& bytes) {
    const QByteArray chosen = QFile::encodeName(path);
    // The name the player chose is opened as it stands: the kernel follows its links
    // and applies its own rules to them. Without blocking, so that a pipe nobody reads
    // cannot stall the game. A file the player may not write is neither replaced nor
    // touched, and a folder is refused with the system's reason.
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(chosen.constData(), flags);
    if (fd < 0 && errno != ENOENT)
        failFile(apptext::kCannotCreate, path, errno);
    if (fd < 0) {
        // Nothing of that name: a new file gets the name only once it is whole. A link
        // that leads nowhere yet is left to the kernel, which creates its target.
        struct stat link {};
        if (::lstat(chosen.constData(), &link) != 0 && errno == ENOENT &&
            createNew(chosen.toStdString(), bytes))
            return;
        const int made = inChild([&] { return createThroughKernel(chosen, flags, bytes); });
        if (made == 0)
            return;
        if (made == 2)
            failWrite();
        if (made >= 10)
            failFile(apptext::kCannotCreate, path, made - 10);
        fd = ::open(chosen.constData(), flags);
        if (fd < 0)
            failFile(apptext::kCannotCreate, path, errno);
    }
    Descriptor file(fd);
    saveOver(file, bytes);
}

TSavedBoardLines readSavedBoardFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failFile(apptext::kCannotOpen, path, errno);
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        failFile(apptext::kCannotOpen, path, EISDIR);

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
            failFile(apptext::kCannotOpen, path, errno);
        }
    }
    return reader.lines();
}
