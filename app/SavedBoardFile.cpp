// Reading and writing a saved-board file (SavedBoardFile.h) with the system's own
// calls, so that every failure is seen where it happens and named by its system reason.
#include "SavedBoardFile.h"

#include "AppText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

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

[[noreturn]] void failWrite() {
    fail(QString::fromLatin1(apptext::kStreamWriteError));
}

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

// Data and size on the disk; a file system that cannot synchronise a file says so
// with EINVAL, which is no failure of the write.
bool synchronise(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The file that `path` names once every symbolic link on its last part is followed; a
// relative link counts from the folder that holds it. Gives up after as many links as
// the system follows, leaving the rest to the system, which then reports the loop.
std::string finalTarget(std::string path) {
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char link[4096];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link)
            return path;
        const std::string target(link, static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (target.front() == '/' || slash == std::string::npos)
            path = target;
        else
            path = path.substr(0, slash + 1) + target;
    }
    return path;
}

std::string temporaryName(const std::string& target) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[pick(random)];
    return name;
}

// Writes the whole file beside `target` and then gives it that name. `old` is the file
// being replaced, or null when there is none. Returns false, having changed nothing,
// when no file can be made beside the target, when the new one cannot take the old
// one's owner and group, or when it cannot take the target's name.
bool replaceThroughTemporary(const std::string& target, const std::string& bytes,
                             const struct stat* old) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Descriptor file(fd);
    // The owner first: changing it clears set-user and set-group bits.
    if (old != nullptr &&
        (::fchown(fd, old->st_uid, old->st_gid) != 0 || ::fchmod(fd, old->st_mode & 07777) != 0)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!writeAll(fd, bytes) || !synchronise(fd) || !file.close()) {
        ::unlink(temporary.c_str());
        failWrite();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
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

} // namespace

void writeSavedBoardFile(const QString& path, const std::string& bytes) {
    const std::string target = finalTarget(QFile::encodeName(path).toStdString());
    // Without blocking, so that a pipe nobody reads cannot stall the game.
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            failFile(apptext::kCannotCreate, path, errno);
        if (replaceThroughTemporary(target, bytes, nullptr))
            return;
        const int fd = ::open(target.c_str(), flags | O_CREAT, 0666);
        if (fd < 0)
            failFile(apptext::kCannotCreate, path, errno);
        Descriptor file(fd);
        writeInPlace(file, bytes);
        return;
    }
    // Opened for writing before anything else: a file the player may not write is
    // neither replaced nor touched, and a folder is refused with the system's reason.
    const int fd = ::open(target.c_str(), flags);
    if (fd < 0)
        failFile(apptext::kCannotCreate, path, errno);
    Descriptor file(fd);
    if (::fstat(fd, &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink == 1 &&
        replaceThroughTemporary(target, bytes, &old))
        return;
    writeInPlace(file, bytes);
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
