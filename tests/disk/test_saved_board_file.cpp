// The saved-board file on disk, with real files in a temporary folder: what reading
// gives back and how it fails, how writing fails, a full disk, and when a save replaces
// the file and when it writes it in place. The cases that depend on permissions run
// in a forked child as an unprivileged player: nobody when the tests run as root.
#include "SavedBoardFile.h"

#include "PrintQString.h"
#include "TracedChild.h"
#include "WriteSignals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A board of four CR LF lines: lines 1 to 3 of 81 `digit`s, then the level.
std::string board(char digit, const char* level = "2") {
    const std::string cells(81, digit);
    return cells + "\r\n" + cells + "\r\n" + cells + "\r\n" + level + "\r\n";
}

std::string name(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : "<missing>";
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << name(path);
    ASSERT_EQ(out.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(name(path).c_str(), &status), 0) << name(path);
    return status;
}

std::string linkText(const QString& link) {
    char text[4096];
    const ssize_t length = ::readlink(name(link).c_str(), text, sizeof text);
    return length < 0 ? "<not a link>" : std::string(text, static_cast<std::size_t>(length));
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// What the thrown error says, or "saved".
std::string outcomeOf(const std::function<void()>& save) {
    try {
        save();
        return "saved";
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::string cannotCreate(const QString& path, const char* reason) {
    return "Cannot create file \"" + name(path) + "\". " + reason;
}

// Makes files larger than `limit` bytes fail part-way, as on a full disk, while it
// lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The player who saves in the permission cases: nobody when the tests run as root
// (root ignores permissions), else the user running them.
struct Player {
    uid_t uid;
    gid_t gid;
};

Player player() {
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? Player{nobody->pw_uid, nobody->pw_gid} : Player{65534, 65534};
}

// Makes the player the owner of `path` (a link itself, not its target).
void giveToPlayer(const QString& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(name(path).c_str(), player().uid, player().gid), 0) << name(path);
    }
}

struct PlayerSave {
    int exitStatus = -1;
    std::string identity; // "player" once the child has dropped every privilege
    std::string outcome;  // what `work` returned
};

// Runs `work` in a forked child that first becomes the player (with no supplementary
// groups) when this process is root, and reports what it returns through a pipe.
PlayerSave runAsPlayer(const std::function<std::string()>& work) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const Player who = player();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0))
            ::_exit(2);
        std::string report = ::geteuid() == 0 || ::getuid() == 0 ? "root\n" : "player\n";
        report += work();
        const bool sent = ::write(channel[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    std::string report;
    char piece[512];
    for (;;) {
        const ssize_t count = ::read(channel[0], piece, sizeof piece);
        if (count > 0)
            report.append(piece, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    PlayerSave result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    const std::size_t newline = report.find('\n');
    if (newline != std::string::npos) {
        result.identity = report.substr(0, newline);
        result.outcome = report.substr(newline + 1);
    }
    return result;
}

// Saves `bytes` to `path` as the player (runAsPlayer); the outcome as outcomeOf().
PlayerSave saveAsPlayer(const QString& path, const std::string& bytes) {
    return runAsPlayer([&] { return outcomeOf([&] { writeSavedBoardFile(path, bytes); }); });
}

// Every extended attribute of the file at `path` (not following a link), by name.
std::map<std::string, std::string> attributesOf(const QString& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t length = ::llistxattr(name(path).c_str(), names, sizeof names);
    for (ssize_t start = 0; start < length;) {
        const std::string attribute(names + start);
        char value[4096];
        const ssize_t size =
            ::lgetxattr(name(path).c_str(), attribute.c_str(), value, sizeof value);
        attributes[attribute] = size < 0 ? "<unreadable>" : std::string(value, size);
        start += static_cast<ssize_t>(attribute.size()) + 1;
    }
    return attributes;
}

// An ACL as the kernel keeps it in system.posix_acl_access or system.posix_acl_default:
// version 2, then each entry's tag, permissions and user or group id, little-endian.
enum AclTag : std::uint16_t { kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20 };
struct AclEntry {
    AclTag tag;
    std::uint16_t permissions;
    std::uint32_t id = 0xffffffffu; // none, for the entries of owner, group, mask, other
};
std::string aclAttribute(std::initializer_list<AclEntry> entries) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// Sets inode flags (FS_APPEND_FL, FS_IMMUTABLE_FL) on a folder while it lives.
class FolderFlags {
public:
    FolderFlags(const QString& folder, int flags)
        : fd_(::open(name(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::ioctl(fd_, FS_IOC_GETFLAGS, &old_), 0) << std::strerror(errno);
        int set = old_ | flags;
        EXPECT_EQ(::ioctl(fd_, FS_IOC_SETFLAGS, &set), 0)
            << "setting a folder append-only or immutable needs root: " << std::strerror(errno);
    }
    ~FolderFlags() {
        ::ioctl(fd_, FS_IOC_SETFLAGS, &old_);
        ::close(fd_);
    }
    FolderFlags(const FolderFlags&) = delete;
    FolderFlags& operator=(const FolderFlags&) = delete;

private:
    int fd_;
    int old_ = 0;
};

} // namespace

class SavedBoardFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QStringList lockedFolders; // made writable again before the folder is removed

    QString path(const QString& file) const { return folder.filePath(file); }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The player must reach the folders below it.
        ASSERT_EQ(::chmod(name(folder.path()).c_str(), 0755), 0);
    }
    void TearDown() override {
        for (const QString& locked : lockedFolders)
            ::chmod(name(locked).c_str(), 0755);
    }

    // A folder of the player's; a locked one takes no new files once set up.
    QString playerFolder(const QString& relative) {
        const QString made = path(relative);
        EXPECT_TRUE(QDir().mkpath(made));
        giveToPlayer(made);
        return made;
    }
    void lock(const QString& playersFolder) {
        lockedFolders << playersFolder;
        ASSERT_EQ(::chmod(name(playersFolder).c_str(), 0555), 0);
    }
    void symlink(const QString& target, const QString& link) {
        ASSERT_EQ(::symlink(name(target).c_str(), name(link).c_str()), 0) << name(link);
        giveToPlayer(link);
    }
    void playerFile(const QString& file, const std::string& bytes, mode_t mode = 0644) {
        writeFile(file, bytes);
        giveToPlayer(file);
        ASSERT_EQ(::chmod(name(file).c_str(), mode), 0);
    }
};

TEST_F(SavedBoardFile, ReadingGivesTheFirstFourLinesOfAnyInput) {
    const std::string crlf = board('5', "3");
    std::string longLines = crlf;
    for (const std::size_t end : {81u, 81u + 10u + 83u, 81u + 20u + 2u * 83u}) // lines 1 to 3
        longLines.insert(end, "0123456789");
    std::string acrossReads; // lines far longer than one read of the file
    for (int line = 0; line < 3; ++line)
        acrossReads += std::string(5000, '5') + "\r\n";
    acrossReads += "3\r\n";
    auto replaced = [&](const std::string& end) {
        std::string text;
        for (const char c : crlf)
            if (c == '\r')
                text += end;
            else if (c != '\n')
                text += c;
        return text;
    };
    const std::string cells(81, '5');
    const TSavedBoardLines board5{{cells, cells, cells, "3"}, false};
    const QString fifo = path(QStringLiteral("fifo.std"));
    ASSERT_EQ(::mkfifo(name(fifo).c_str(), 0600), 0);

    const struct {
        const char* name;
        QString file;
        std::string bytes; // written to `file` unless empty
        TSavedBoardLines expected;
    } cases[] = {
        {"CR LF", path(QStringLiteral("crlf.std")), crlf, board5},
        {"LF", path(QStringLiteral("lf.std")), replaced("\n"), board5},
        {"CR", path(QStringLiteral("cr.std")), replaced("\r"), board5},
        {"long lines", path(QStringLiteral("long.std")), longLines, board5},
        {"lines across several reads", path(QStringLiteral("across.std")), acrossReads, board5},
        {"pipe with nobody writing", fifo, {}, TSavedBoardLines{}},
        {"endless zeros", QStringLiteral("/dev/zero"), {}, {{std::string(81, '\0')}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty())
            writeFile(c.file, c.bytes);
        const TSavedBoardLines lines = readSavedBoardFile(c.file);
        EXPECT_EQ(lines.line, c.expected.line);
        EXPECT_EQ(lines.levelTooLong, c.expected.levelTooLong);
    }
}

TEST_F(SavedBoardFile, ReadingFailsNamingThePathAndTheReason) {
    const QString missing = path(QStringLiteral("missing.std"));
    const struct {
        QString file;
        std::string error;
    } cases[] = {
        {missing, "Cannot open file \"" + name(missing) + "\". No such file or directory"},
        {folder.path(), "Cannot open file \"" + name(folder.path()) + "\". Is a directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcomeOf([&] { readSavedBoardFile(c.file); }), c.error);
}

TEST_F(SavedBoardFile, WritingFailsNamingThePathAndTheReason) {
    const QString existing = path(QStringLiteral("existing.std"));
    writeFile(existing, board('4'));
    const QString notAFolder = existing + QStringLiteral("/game.std");
    const QString noFolder = path(QStringLiteral("nowhere/game.std"));
    const QString fifo = path(QStringLiteral("fifo.std"));
    ASSERT_EQ(::mkfifo(name(fifo).c_str(), 0600), 0);
    const QString loop = path(QStringLiteral("loop.std"));
    ASSERT_EQ(::symlink("loop.std", name(loop).c_str()), 0);

    const struct {
        const char* name;
        QString file;
        std::string error;
    } cases[] = {
        {"parent is a file", notAFolder, cannotCreate(notAFolder, "Not a directory")},
        {"parent missing", noFolder, cannotCreate(noFolder, "No such file or directory")},
        {"a folder", folder.path(), cannotCreate(folder.path(), "Is a directory")},
        {"a pipe nobody reads", fifo, cannotCreate(fifo, "No such device or address")},
        {"a link to itself", loop, cannotCreate(loop, "Too many levels of symbolic links")},
        // A device that is always full is written in place, never replaced by a file.
        {"a full device", QStringLiteral("/dev/full"), "Stream write error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcomeOf([&] { writeSavedBoardFile(c.file, board('9')); }), c.error);
    }
    EXPECT_TRUE(S_ISCHR(statusOf(QStringLiteral("/dev/full")).st_mode));
    EXPECT_EQ(linkText(loop), "loop.std");
    EXPECT_EQ(readFile(existing), board('4'));
    EXPECT_EQ(entries(folder.path()), (QStringList{"existing.std", "fifo.std", "loop.std"}));
}

TEST_F(SavedBoardFile, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        const char* name;
        QStringList names; // of the old file, empty for a new one
        const char* link;  // a link to the new file, when it is saved through one
    } cases[] = {
        {"a file with one name, replaced", {"one.std"}, nullptr},
        {"a file with two names, written in place", {"first.std", "second.std"}, nullptr},
        {"a new file", {}, nullptr},
        {"a new file through a link", {}, "link.std"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir here;
        QString target = here.filePath(QStringLiteral("new.std"));
        QStringList left = c.names; // what the folder holds afterwards
        if (c.link != nullptr) {
            ASSERT_EQ(::symlink("new.std", name(here.filePath(c.link)).c_str()), 0);
            target = here.filePath(c.link);
            left << c.link;
        }
        if (!c.names.isEmpty()) {
            target = here.filePath(c.names.front());
            writeFile(target, board('1') + "a longer earlier save");
            for (const QString& other : c.names.mid(1))
                ASSERT_EQ(::link(name(target).c_str(), name(here.filePath(other)).c_str()), 0);
        }
        std::string outcome;
        {
            const FileSizeLimit full(100);
            outcome = outcomeOf([&] { writeSavedBoardFile(target, board('2')); });
        }
        EXPECT_EQ(outcome, "Stream write error");
        for (const QString& each : c.names)
            EXPECT_EQ(readFile(here.filePath(each)), board('1') + "a longer earlier save");
        EXPECT_EQ(entries(here.path()), left);
    }
}

TEST_F(SavedBoardFile, AReplacedFileKeepsItsOwnerGroupAndMode) {
    const QString players = playerFolder(QStringLiteral("players"));
    const struct {
        const char* name;
        std::string old;
        mode_t mode;
    } cases[] = {
        {"a shorter earlier save", board('1', "4"), 0640},
        {"a longer earlier save", board('1') + std::string(1000, 'x'), 0604},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = players + QStringLiteral("/game.std");
        playerFile(file, c.old, c.mode);
        const struct stat before = statusOf(file);
        writeSavedBoardFile(file, board('2'));
        const struct stat after = statusOf(file);
        EXPECT_EQ(readFile(file), board('2'));
        EXPECT_NE(after.st_ino, before.st_ino); // a new file took the name
        EXPECT_EQ(after.st_uid, player().uid);
        EXPECT_EQ(after.st_gid, player().gid);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(entries(players), QStringList{"game.std"});
    }

    // A new file gets the usual permissions of a new file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const QString fresh = path(QStringLiteral("fresh.std"));
    writeSavedBoardFile(fresh, board('3'));
    EXPECT_EQ(readFile(fresh), board('3'));
    EXPECT_EQ(statusOf(fresh).st_mode & 07777, 0666 & ~mask);
}

// Each case sets up its own folder and returns the name the player saves to; `check`
// looks at the result.
TEST_F(SavedBoardFile, PlayerSavesWhereverTheFileItselfIsWritable) {
    // Longer than the new board, so that a file written in place must also be cut.
    const std::string old = board('1') + "the rest of a longer earlier save";
    const std::string saved = board('2');
    struct Case {
        const char* name;
        std::function<QString()> setUp;
        std::string outcome; // "saved" or the error
        std::function<void(const QString& chosen)> check;
    };
    // The inode of the file before the save, to tell a file written in place from a
    // replaced one.
    ino_t inode = 0;
    const Case cases[] = {
        {"a writable file in a folder the player cannot write",
         [&] {
             const QString locked = playerFolder(QStringLiteral("locked"));
             playerFile(locked + QStringLiteral("/game.std"), old);
             lock(locked);
             inode = statusOf(locked + QStringLiteral("/game.std")).st_ino;
             return locked + QStringLiteral("/game.std");
         },
         "saved",
         [&](const QString& chosen) {
             EXPECT_EQ(readFile(chosen), saved);
             EXPECT_EQ(statusOf(chosen).st_ino, inode);
             EXPECT_EQ(entries(path(QStringLiteral("locked"))), QStringList{"game.std"});
         }},
        {"a file with two names",
         [&] {
             const QString open = playerFolder(QStringLiteral("links"));
             playerFile(open + QStringLiteral("/a.std"), old);
             EXPECT_EQ(::link(name(open + QStringLiteral("/a.std")).c_str(),
                              name(open + QStringLiteral("/b.std")).c_str()),
                       0);
             inode = statusOf(open + QStringLiteral("/a.std")).st_ino;
             return open + QStringLiteral("/a.std");
         },
         "saved",
         [&](const QString& chosen) {
             const QString other = path(QStringLiteral("links/b.std"));
             EXPECT_EQ(readFile(chosen), saved);
             EXPECT_EQ(readFile(other), saved);
             EXPECT_EQ(statusOf(other).st_ino, inode);
             EXPECT_EQ(statusOf(other).st_nlink, 2u);
             EXPECT_EQ(entries(path(QStringLiteral("links"))), (QStringList{"a.std", "b.std"}));
         }},
        {"a symbolic link",
         [&] {
             const QString open = playerFolder(QStringLiteral("symlink"));
             playerFile(open + QStringLiteral("/target.std"), old);
             symlink(QStringLiteral("target.std"), open + QStringLiteral("/link.std"));
             return open + QStringLiteral("/link.std");
         },
         "saved",
         [&](const QString& chosen) {
             EXPECT_EQ(linkText(chosen), "target.std");
             EXPECT_EQ(readFile(path(QStringLiteral("symlink/target.std"))), saved);
             EXPECT_EQ(entries(path(QStringLiteral("symlink"))),
                       (QStringList{"link.std", "target.std"}));
         }},
        {"a chain of two links",
         [&] {
             const QString open = playerFolder(QStringLiteral("chain"));
             playerFile(open + QStringLiteral("/target.std"), old);
             symlink(QStringLiteral("target.std"), open + QStringLiteral("/two.std"));
             symlink(QStringLiteral("two.std"), open + QStringLiteral("/one.std"));
             return open + QStringLiteral("/one.std");
         },
         "saved",
         [&](const QString& chosen) {
             EXPECT_EQ(linkText(chosen), "two.std");
             EXPECT_EQ(linkText(path(QStringLiteral("chain/two.std"))), "target.std");
             EXPECT_EQ(readFile(path(QStringLiteral("chain/target.std"))), saved);
             EXPECT_EQ(entries(path(QStringLiteral("chain"))).size(), 3);
         }},
        {"a link to a file not made yet",
         [&] {
             const QString open = playerFolder(QStringLiteral("dangling"));
             symlink(QStringLiteral("target.std"), open + QStringLiteral("/link.std"));
             return open + QStringLiteral("/link.std");
         },
         "saved",
         [&](const QString& chosen) {
             EXPECT_EQ(linkText(chosen), "target.std");
             EXPECT_EQ(readFile(path(QStringLiteral("dangling/target.std"))), saved);
             EXPECT_EQ(entries(path(QStringLiteral("dangling"))),
                       (QStringList{"link.std", "target.std"}));
         }},
        {"a link into a folder the player cannot write",
         [&] {
             const QString locked = playerFolder(QStringLiteral("lockedtarget"));
             playerFile(locked + QStringLiteral("/target.std"), old);
             lock(locked);
             const QString open = playerFolder(QStringLiteral("linkfolder"));
             symlink(locked + QStringLiteral("/target.std"), open + QStringLiteral("/link.std"));
             inode = statusOf(locked + QStringLiteral("/target.std")).st_ino;
             return open + QStringLiteral("/link.std");
         },
         "saved",
         [&](const QString& chosen) {
             const QString target = path(QStringLiteral("lockedtarget/target.std"));
             EXPECT_EQ(linkText(chosen), name(target));
             EXPECT_EQ(readFile(target), saved);
             EXPECT_EQ(statusOf(target).st_ino, inode);
             EXPECT_EQ(entries(path(QStringLiteral("lockedtarget"))), QStringList{"target.std"});
         }},
        {"a writable file of another owner",
         [&] {
             // Owned by whoever runs the tests (root in CI), writable by all.
             const QString open = playerFolder(QStringLiteral("shared"));
             writeFile(open + QStringLiteral("/game.std"), old);
             EXPECT_EQ(::chmod(name(open + QStringLiteral("/game.std")).c_str(), 0666), 0);
             inode = statusOf(open + QStringLiteral("/game.std")).st_ino;
             return open + QStringLiteral("/game.std");
         },
         "saved",
         [&](const QString& chosen) {
             EXPECT_EQ(readFile(chosen), saved);
             // The replacement could not be given the old owner, so the file was
             // written in place and keeps its owner.
             EXPECT_EQ(statusOf(chosen).st_uid, ::geteuid());
             if (::geteuid() != player().uid) {
                 EXPECT_EQ(statusOf(chosen).st_ino, inode);
             }
             EXPECT_EQ(entries(path(QStringLiteral("shared"))), QStringList{"game.std"});
         }},
        {"a new file in a folder the player cannot write",
         [&] {
             const QString locked = playerFolder(QStringLiteral("lockednew"));
             lock(locked);
             return locked + QStringLiteral("/new.std");
         },
         "Cannot create file \"" + name(path(QStringLiteral("lockednew/new.std"))) +
             "\". Permission denied",
         [&](const QString&) {
             EXPECT_TRUE(entries(path(QStringLiteral("lockednew"))).isEmpty());
         }},
        {"a read-only file",
         [&] {
             const QString open = playerFolder(QStringLiteral("readonly"));
             playerFile(open + QStringLiteral("/game.std"), old, 0444);
             return open + QStringLiteral("/game.std");
         },
         "Cannot create file \"" + name(path(QStringLiteral("readonly/game.std"))) +
             "\". Permission denied",
         [&](const QString& chosen) {
             EXPECT_EQ(readFile(chosen), old);
             EXPECT_EQ(entries(path(QStringLiteral("readonly"))), QStringList{"game.std"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString chosen = c.setUp();
        const PlayerSave result = saveAsPlayer(chosen, saved);
        ASSERT_EQ(result.exitStatus, 0);
        ASSERT_EQ(result.identity, "player"); // never root, which ignores permissions
        EXPECT_EQ(result.outcome, c.outcome);
        c.check(chosen);
    }
}

// A write past the file-size limit, or into a pipe whose reader has gone, raises a
// signal that ends the program unless it is ignored, as the game does at start-up; then
// the save fails as a write error, and the old board stays as it was with nothing
// beside it. The cases that leave the signals alone show that each one is raised.
TEST_F(SavedBoardFile, AWriteSignalBecomesAWriteError) {
    const QString game = path(QStringLiteral("game.std"));
    const QString fifo = path(QStringLiteral("fifo.std"));
    ASSERT_EQ(::mkfifo(name(fifo).c_str(), 0600), 0);
    const std::string old = board('1', "4");
    const struct {
        const char* name;
        bool asInTheGame; // the child ignores the write signals as the game does
        bool intoThePipe; // else over `game`, under a file-size limit of 100 bytes
        int killedBy;     // the signal that ends the child, 0 when it lives on
    } cases[] = {
        {"file-size limit", true, false, 0},
        {"file-size limit, signals left alone", false, false, SIGXFSZ},
        {"pipe whose reader goes", true, true, 0},
        {"pipe whose reader goes, signals left alone", false, true, SIGPIPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(game, old);
        // The pipe has a reader when the save opens it, and loses it just before the
        // save writes into it.
        int reader = ::open(name(fifo).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        TracedChild child([&] {
            ::close(reader);
            if (c.asInTheGame)
                ignoreWriteSignals();
            const rlimit small{100, 100};
            if (!c.intoThePipe && ::setrlimit(RLIMIT_FSIZE, &small) != 0)
                return std::string("no limit");
            return outcomeOf([&] { writeSavedBoardFile(c.intoThePipe ? fifo : game, board('2')); });
        });
        while (c.intoThePipe && child.step() && child.enteringCall() != SYS_write) {
        }
        ::close(std::exchange(reader, -1));
        const ChildEnd end = child.finish();
        if (c.killedBy == 0) {
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.report, "Stream write error");
        } else {
            EXPECT_EQ(end.signal, c.killedBy);
        }
        EXPECT_EQ(readFile(game), old);
        EXPECT_EQ(entries(folder.path()), (QStringList{"fifo.std", "game.std"}));
    }
}

// Whoever may read or write a board keeps exactly that right after it is saved over:
// its ACL (a 0640 board whose ACL lets another user write has group bits that show the
// ACL's mask, not the group's rights) and its other extended attributes go to the new
// file, and an ACL the folder would hand to a new file is not added. An attribute the
// player cannot set again keeps the board in place.
TEST_F(SavedBoardFile, ASavedOverBoardKeepsItsAclAndExtendedAttributes) {
    const std::uint32_t someone = 4242;
    const std::string anotherUserWrites =
        aclAttribute({{kUserObj, 6}, {kUser, 6, someone}, {kGroupObj, 4}, {kMask, 6}, {kOther, 0}});
    const std::string folderDefault =
        aclAttribute({{kUserObj, 6}, {kUser, 6, someone}, {kGroupObj, 6}, {kMask, 6}, {kOther, 4}});
    using Attributes = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Attributes attributes;     // of the old board, and of the saved one
        std::string folderDefault; // the folder's default ACL, empty for none
        bool replaced;             // a new file took the name, else written in place
    } cases[] = {
        {"an ACL that lets another user write",
         {{"system.posix_acl_access", anotherUserWrites}},
         {},
         true},
        {"an ACL and a user attribute",
         {{"system.posix_acl_access", anotherUserWrites}, {"user.velmor-test", "kept"}},
         {},
         true},
        {"no ACL, in a folder with a default ACL", {}, folderDefault, true},
        {"an attribute only root may set", {{"security.velmor-test", "kept"}}, {}, false},
    };
    int index = 0;
    const char* needsRoot = nullptr; // a case an ordinary user cannot set up
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() != 0 && c.attributes.count("security.velmor-test") != 0) {
            needsRoot = c.name;
            continue;
        }
        const QString players = playerFolder(QStringLiteral("attributes%1").arg(++index));
        const QString file = players + QStringLiteral("/game.std");
        playerFile(file, board('1'), 0640);
        for (const auto& [attribute, value] : c.attributes) {
            ASSERT_EQ(
                ::setxattr(name(file).c_str(), attribute.c_str(), value.data(), value.size(), 0), 0)
                << attribute << ": " << std::strerror(errno);
        }
        if (!c.folderDefault.empty()) {
            ASSERT_EQ(::setxattr(name(players).c_str(), "system.posix_acl_default",
                                 c.folderDefault.data(), c.folderDefault.size(), 0),
                      0);
        }
        const struct stat before = statusOf(file);

        const PlayerSave result = saveAsPlayer(file, board('2'));
        ASSERT_EQ(result.identity, "player");
        EXPECT_EQ(result.outcome, "saved");
        const struct stat after = statusOf(file);
        EXPECT_EQ(readFile(file), board('2'));
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(attributesOf(file), c.attributes);
        EXPECT_EQ(entries(players), QStringList{"game.std"});
    }
    if (needsRoot != nullptr)
        GTEST_SKIP() << "\"" << needsRoot << "\" needs root to set the attribute";
}

// A link that another user planted in a shared sticky folder is followed only as the
// kernel follows it for the player (fs.protected_symlinks refuses it): the save ends
// as the kernel's own open of the chosen name does, and never writes through a link
// the kernel refuses.
TEST_F(SavedBoardFile, APlantedLinkIsFollowedOnlyAsTheKernelAllows) {
    // Root's own powers: CI runs the suites as root; an ordinary user's build of the
    // package cannot plant another user's link and says so.
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link of another user needs root";
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    int protectedLinks = 0;
    setting >> protectedLinks;
    const uid_t planter = 4242;
    const QString shared = path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(name(shared).c_str(), 01777), 0);
    const QString victim = playerFolder(QStringLiteral("victim"));
    const std::string old = board('1');
    playerFile(victim + QStringLiteral("/game.std"), old);

    const struct {
        const char* name;
        QString link;
        QString target;
    } cases[] = {
        {"to a board", shared + QStringLiteral("/board.std"), victim + QStringLiteral("/game.std")},
        {"to a board not made yet", shared + QStringLiteral("/new.std"),
         victim + QStringLiteral("/new.std")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::symlink(name(c.target).c_str(), name(c.link).c_str()), 0);
        ASSERT_EQ(::lchown(name(c.link).c_str(), planter, planter), 0);
        const PlayerSave result = runAsPlayer([&] {
            // Without creating anything: a link that leads nowhere yet gives ENOENT
            // when the kernel follows it.
            const int fd = ::open(name(c.link).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            const bool refused = fd < 0 && errno != ENOENT;
            const std::string reason = std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            return (refused ? reason : std::string("followed")) + "\n" +
                   outcomeOf([&] { writeSavedBoardFile(c.link, board('2')); });
        });
        ASSERT_EQ(result.identity, "player");
        const std::string kernel = result.outcome.substr(0, result.outcome.find('\n'));
        const std::string save = result.outcome.substr(result.outcome.find('\n') + 1);
        if (protectedLinks == 1) {
            EXPECT_EQ(kernel, "Permission denied");
        }
        if (kernel == "followed") {
            EXPECT_EQ(save, "saved");
            EXPECT_EQ(readFile(c.target), board('2'));
        } else {
            EXPECT_EQ(save, cannotCreate(c.link, kernel.c_str()));
            EXPECT_EQ(readFile(c.target), c.target.endsWith(QStringLiteral("game.std"))
                                              ? old
                                              : std::string("<missing>"));
        }
        EXPECT_EQ(linkText(c.link), name(c.target));
    }
    EXPECT_EQ(entries(shared), (QStringList{"board.std", "new.std"}));
    EXPECT_EQ(entries(victim).size(), protectedLinks == 1 ? 1 : 2);
}

// A folder that lets nothing be renamed or removed (append-only, immutable) keeps
// nothing of a save but the board under its name: a board is written in place, a new
// one gets its name in one step or not at all.
TEST_F(SavedBoardFile, AFolderThatLetsNothingGoHoldsOnlyTheBoard) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "setting a folder append-only or immutable needs root";
    const std::string old = board('1') + "the rest of a longer earlier save";
    const struct {
        const char* name;
        int flag;
        bool overABoard;
        const char* reason; // of the error, or null when the board is saved
    } cases[] = {
        {"append-only, over a board", FS_APPEND_FL, true, nullptr},
        {"append-only, a new board", FS_APPEND_FL, false, nullptr},
        {"immutable, over a board", FS_IMMUTABLE_FL, true, nullptr},
        {"immutable, a new board", FS_IMMUTABLE_FL, false, "Operation not permitted"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString here = path(QStringLiteral("flagged%1").arg(++index));
        ASSERT_TRUE(QDir().mkpath(here));
        const QString file = here + QStringLiteral("/game.std");
        if (c.overABoard)
            writeFile(file, old);
        const FolderFlags flags(here, c.flag);
        const std::string outcome = outcomeOf([&] { writeSavedBoardFile(file, board('2')); });
        if (c.reason == nullptr) {
            EXPECT_EQ(outcome, "saved");
            EXPECT_EQ(readFile(file), board('2'));
            EXPECT_EQ(entries(here), QStringList{"game.std"});
        } else {
            EXPECT_EQ(outcome, cannotCreate(file, c.reason));
            EXPECT_TRUE(entries(here).isEmpty());
        }
    }
}
