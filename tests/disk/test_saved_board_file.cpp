// The saved-board file on disk, with real files in a temporary folder: what reading
// gives back and how it fails, how writing fails, a full disk, and when a save replaces
// the file and when it writes it in place. The cases that depend on permissions run
// in a forked child as an unprivileged player: nobody when the tests run as root.
#include "SavedBoardFile.h"

#include "DiskTestKit.h"
#include "TracedChild.h"
#include "WriteSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace disktest;

namespace {

using Names = std::vector<std::string>;

std::string save(const std::string& path, const std::string& bytes) {
    return said(writeSavedBoardFile(path, bytes));
}

std::string read(const std::string& path, TSavedBoardLines& lines) {
    return said(readSavedBoardFile(path, lines));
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

// Every extended attribute of the file at `path` (not following a link), by name.
std::map<std::string, std::string> attributesOf(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t length = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t start = 0; start < length;) {
        const std::string attribute(names + start);
        char value[4096];
        const ssize_t size = ::lgetxattr(path.c_str(), attribute.c_str(), value, sizeof value);
        attributes[attribute] =
            size < 0 ? "<unreadable>" : std::string(value, static_cast<std::size_t>(size));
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
    FolderFlags(const std::string& folder, int flags)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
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
    TemporaryFolder folder;
    Names lockedFolders; // made writable again before the folder is removed

    std::string path(const std::string& file) const { return folder.filePath(file); }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The player must reach the folders below it.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    }
    void TearDown() override {
        for (const std::string& locked : lockedFolders)
            ::chmod(locked.c_str(), 0755);
    }

    // A folder of the player's; a locked one takes no new files once set up.
    std::string playerFolder(const std::string& relative) {
        const std::string made = path(relative);
        EXPECT_EQ(::mkdir(made.c_str(), 0755), 0) << made;
        giveToPlayer(made);
        return made;
    }
    void lock(const std::string& playersFolder) {
        lockedFolders.push_back(playersFolder);
        ASSERT_EQ(::chmod(playersFolder.c_str(), 0555), 0);
    }
    void symlink(const std::string& target, const std::string& link) {
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
        giveToPlayer(link);
    }
    void playerFile(const std::string& file, const std::string& bytes, mode_t mode = 0644) {
        writeFile(file, bytes);
        giveToPlayer(file);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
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
    const std::string fifo = path("fifo.std");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct {
        const char* name;
        std::string file;
        std::string bytes; // written to `file` unless empty
        TSavedBoardLines expected;
    } cases[] = {
        {"CR LF", path("crlf.std"), crlf, board5},
        {"LF", path("lf.std"), replaced("\n"), board5},
        {"CR", path("cr.std"), replaced("\r"), board5},
        {"long lines", path("long.std"), longLines, board5},
        {"lines across several reads", path("across.std"), acrossReads, board5},
        {"pipe with nobody writing", fifo, {}, TSavedBoardLines{}},
        {"endless zeros", "/dev/zero", {}, {{std::string(81, '\0')}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty())
            writeFile(c.file, c.bytes);
        TSavedBoardLines lines;
        EXPECT_EQ(read(c.file, lines), "saved");
        EXPECT_EQ(lines.line, c.expected.line);
        EXPECT_EQ(lines.levelTooLong, c.expected.levelTooLong);
    }
}

TEST_F(SavedBoardFile, ReadingFailsWithTheSystemsReason) {
    const struct {
        std::string file;
        std::string outcome;
    } cases[] = {
        {path("missing.std"), "open: No such file or directory"},
        {folder.path(), "open: Is a directory"},
    };
    for (const auto& c : cases) {
        TSavedBoardLines lines;
        EXPECT_EQ(read(c.file, lines), c.outcome) << c.file;
    }
}

TEST_F(SavedBoardFile, WritingFailsWithTheSystemsReason) {
    const std::string existing = path("existing.std");
    writeFile(existing, board('4'));
    const std::string fifo = path("fifo.std");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = path("loop.std");
    ASSERT_EQ(::symlink("loop.std", loop.c_str()), 0);

    const struct {
        const char* name;
        std::string file;
        std::string outcome;
    } cases[] = {
        {"parent is a file", existing + "/game.std", "create: Not a directory"},
        {"parent missing", path("nowhere/game.std"), "create: No such file or directory"},
        {"a folder", folder.path(), "create: Is a directory"},
        {"a pipe nobody reads", fifo, "create: No such device or address"},
        {"a link to itself", loop, "create: Too many levels of symbolic links"},
        // A device that is always full is written in place, never replaced by a file.
        {"a full device", "/dev/full", "write: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(save(c.file, board('9')), c.outcome);
    }
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/full").st_mode));
    EXPECT_EQ(linkText(loop), "loop.std");
    EXPECT_EQ(readFile(existing), board('4'));
    EXPECT_EQ(entries(folder.path()), (Names{"existing.std", "fifo.std", "loop.std"}));
}

TEST_F(SavedBoardFile, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        const char* name;
        Names names;      // of the old file, empty for a new one
        const char* link; // a link to the new file, when it is saved through one
    } cases[] = {
        {"a file with one name, replaced", {"one.std"}, nullptr},
        {"a file with two names, written in place", {"first.std", "second.std"}, nullptr},
        {"a new file", {}, nullptr},
        {"a new file through a link", {}, "link.std"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder here;
        std::string target = here.filePath("new.std");
        Names left = c.names; // what the folder holds afterwards
        if (c.link != nullptr) {
            ASSERT_EQ(::symlink("new.std", here.filePath(c.link).c_str()), 0);
            target = here.filePath(c.link);
            left.push_back(c.link);
        }
        if (!c.names.empty()) {
            target = here.filePath(c.names.front());
            writeFile(target, board('1') + "a longer earlier save");
            for (std::size_t other = 1; other < c.names.size(); ++other)
                ASSERT_EQ(::link(target.c_str(), here.filePath(c.names[other]).c_str()), 0);
        }
        std::string outcome;
        {
            const FileSizeLimit full(100);
            outcome = save(target, board('2'));
        }
        EXPECT_EQ(outcome, "write: File too large");
        for (const std::string& each : c.names)
            EXPECT_EQ(readFile(here.filePath(each)), board('1') + "a longer earlier save");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(entries(here.path()), left);
    }
}

TEST_F(SavedBoardFile, ANewFileGetsTheUsualPermissionsOfANewFile) {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const std::string fresh = path("fresh.std");
    EXPECT_EQ(save(fresh, board('3')), "saved");
    EXPECT_EQ(readFile(fresh), board('3'));
    EXPECT_EQ(statusOf(fresh).st_mode & 07777, 0666 & ~mask);
}

// Where the player saves, as a plain table: what the folder holds before (files,
// links, locks), the name chosen, and what must hold afterwards. Every link keeps its
// text, and every file not saved keeps its content.
TEST_F(SavedBoardFile, PlayerSavesWhereverTheFileItselfIsWritable) {
    // Longer than the new board, so that a file written in place must also be cut.
    const std::string old = board('1') + "the rest of a longer earlier save";
    const std::string saved = board('2');
    // Set-up steps, in order, with paths below the test's folder:
    //   "folder F", "file F MODE" (the player's), "testers-file F MODE" (of whoever runs
    //   the tests), "link L TARGET" (TARGET "@P" is the absolute path of P),
    //   "hardlink L F", "lock F".
    const struct {
        const char* name;
        std::vector<const char*> setUp;
        const char* chosen;
        const char* outcome;
        Names holders; // the files that hold the new board afterwards (else the old one)
        bool inPlace;  // the holders keep their inode: written in place
        std::map<std::string, Names> left; // what each folder holds afterwards
    } rows[] = {
        {"a writable file in a folder the player cannot write",
         {"folder locked", "file locked/game.std 644", "lock locked"},
         "locked/game.std",
         "saved",
         {"locked/game.std"},
         true,
         {{"locked", {"game.std"}}}},
        {"a file with two names",
         {"folder links", "file links/a.std 644", "hardlink links/b.std links/a.std"},
         "links/a.std",
         "saved",
         {"links/a.std", "links/b.std"},
         true,
         {{"links", {"a.std", "b.std"}}}},
        {"a symbolic link",
         {"folder symlink", "file symlink/target.std 644", "link symlink/link.std target.std"},
         "symlink/link.std",
         "saved",
         {"symlink/target.std"},
         false,
         {{"symlink", {"link.std", "target.std"}}}},
        {"a chain of two links",
         {"folder chain", "file chain/target.std 644", "link chain/two.std target.std",
          "link chain/one.std two.std"},
         "chain/one.std",
         "saved",
         {"chain/target.std"},
         false,
         {{"chain", {"one.std", "target.std", "two.std"}}}},
        {"a link to a file not made yet",
         {"folder dangling", "link dangling/link.std target.std"},
         "dangling/link.std",
         "saved",
         {"dangling/target.std"},
         false,
         {{"dangling", {"link.std", "target.std"}}}},
        {"a chain of links to a file not made yet, in another folder",
         {"folder far", "folder near", "link near/one.std two.std",
          "link near/two.std ../far/target.std"},
         "near/one.std",
         "saved",
         {"far/target.std"},
         false,
         {{"near", {"one.std", "two.std"}}, {"far", {"target.std"}}}},
        {"a link into a folder the player cannot write",
         {"folder lockedtarget", "file lockedtarget/target.std 644", "lock lockedtarget",
          "folder linkfolder", "link linkfolder/link.std @lockedtarget/target.std"},
         "linkfolder/link.std",
         "saved",
         {"lockedtarget/target.std"},
         true,
         {{"lockedtarget", {"target.std"}}, {"linkfolder", {"link.std"}}}},
        // Owned by whoever runs the tests (root in CI), writable by all: the
        // replacement could not be given that owner, so the file is written in place.
        {"a writable file of another owner",
         {"folder shared", "testers-file shared/game.std 666"},
         "shared/game.std",
         "saved",
         {"shared/game.std"},
         ::geteuid() != player().uid,
         {{"shared", {"game.std"}}}},
        {"a new file in a folder the player cannot write",
         {"folder lockednew", "lock lockednew"},
         "lockednew/new.std",
         "create: Permission denied",
         {},
         false,
         {{"lockednew", {}}}},
        {"a read-only file",
         {"folder readonly", "file readonly/game.std 444"},
         "readonly/game.std",
         "create: Permission denied",
         {},
         false,
         {{"readonly", {"game.std"}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::map<std::string, std::string> links; // link -> its text
        std::map<std::string, struct stat> files; // file -> its status before the save
        for (const char* step : row.setUp) {
            std::istringstream words(step);
            std::string verb, first, second;
            words >> verb >> first >> second;
            if (verb == "folder") {
                playerFolder(first);
            } else if (verb == "file" || verb == "testers-file") {
                const auto mode = static_cast<mode_t>(std::stoul(second, nullptr, 8));
                if (verb == "file") {
                    playerFile(path(first), old, mode);
                } else {
                    writeFile(path(first), old);
                    ASSERT_EQ(::chmod(path(first).c_str(), mode), 0);
                }
                files[first] = statusOf(path(first));
            } else if (verb == "link") {
                const std::string text = second[0] == '@' ? path(second.substr(1)) : second;
                symlink(text, path(first));
                links[first] = text;
            } else if (verb == "hardlink") {
                ASSERT_EQ(::link(path(second).c_str(), path(first).c_str()), 0);
            } else {
                ASSERT_EQ(verb, "lock");
                lock(path(first));
            }
        }
        const ChildReport result = runInChild([&] { return save(path(row.chosen), saved); });
        ASSERT_EQ(result.exitStatus, 0);
        ASSERT_EQ(result.identity, "player"); // never root, which ignores permissions
        EXPECT_EQ(result.outcome, row.outcome);
        for (const std::string& holder : row.holders) {
            EXPECT_EQ(readFile(path(holder)), saved) << holder;
            if (row.inPlace) {
                EXPECT_EQ(statusOf(path(holder)).st_ino, files[row.holders.front()].st_ino);
            }
        }
        for (const auto& [file, before] : files) {
            const bool holds =
                std::find(row.holders.begin(), row.holders.end(), file) != row.holders.end();
            if (!holds) {
                EXPECT_EQ(readFile(path(file)), old) << file;
            }
            EXPECT_EQ(statusOf(path(file)).st_uid, before.st_uid) << file;
        }
        for (const auto& [link, text] : links)
            EXPECT_EQ(linkText(path(link)), text) << link;
        for (const auto& [where, names] : row.left)
            EXPECT_EQ(entries(path(where)), names) << where;
    }
}

// A write past the file-size limit, or into a pipe whose reader has gone, raises a
// signal that ends the program unless it is ignored, as the game does at start-up; then
// the save fails as a write error, and the old board stays as it was with nothing
// beside it. The cases that leave the signals alone show that each one is raised.
TEST_F(SavedBoardFile, AWriteSignalBecomesAWriteError) {
    const std::string game = path("game.std");
    const std::string fifo = path("fifo.std");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string old = board('1', "4");
    const struct {
        const char* name;
        bool asInTheGame; // the child sets the signals as the game does
        bool intoThePipe; // else over `game`, under a file-size limit of 100 bytes
        int killedBy;     // the signal that ends the child, 0 when it lives on
        const char* outcome;
    } cases[] = {
        {"file-size limit", true, false, 0, "write: File too large"},
        {"file-size limit, signals left alone", false, false, SIGXFSZ, nullptr},
        {"pipe whose reader goes", true, true, 0, "write: Broken pipe"},
        {"pipe whose reader goes, signals left alone", false, true, SIGPIPE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(game, old);
        // The pipe has a reader when the save opens it, and loses it just before the
        // save writes into it.
        int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        TracedChild child([&] {
            ::close(reader);
            if (c.asInTheGame) {
                setSignalsForSaving();
            } else {
                std::signal(SIGXFSZ, SIG_DFL);
                std::signal(SIGPIPE, SIG_DFL);
            }
            const rlimit small{100, 100};
            if (!c.intoThePipe && ::setrlimit(RLIMIT_FSIZE, &small) != 0)
                return std::string("no limit");
            return save(c.intoThePipe ? fifo : game, board('2'));
        });
        while (c.intoThePipe && child.step() && child.enteringCall() != SYS_write) {
        }
        ::close(std::exchange(reader, -1));
        const ChildEnd end = child.finish();
        if (c.killedBy == 0) {
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.report, c.outcome);
        } else {
            EXPECT_EQ(end.signal, c.killedBy);
        }
        EXPECT_EQ(readFile(game), old);
        EXPECT_EQ(entries(folder.path()), (Names{"fifo.std", "game.std"}));
    }
}

// Whoever may read or write a board keeps exactly that right after it is saved over:
// its owner, group and mode (saved by root over the player's file, the new file is
// handed to the player), its ACL (a 0640 board whose ACL lets another user write has
// group bits that show the ACL's mask, not the group's rights) and its other extended
// attributes go to the new file, and an ACL the folder would hand to a new file is not
// added. An attribute the player cannot set again keeps the board in place.
TEST_F(SavedBoardFile, ASavedOverBoardKeepsItsOwnerModeAclAndExtendedAttributes) {
    const std::uint32_t someone = 4242;
    const std::string anotherUserWrites =
        aclAttribute({{kUserObj, 6}, {kUser, 6, someone}, {kGroupObj, 4}, {kMask, 6}, {kOther, 0}});
    const std::string folderDefault =
        aclAttribute({{kUserObj, 6}, {kUser, 6, someone}, {kGroupObj, 6}, {kMask, 6}, {kOther, 4}});
    using Attributes = std::map<std::string, std::string>;
    const struct {
        const char* name;
        std::string old;           // the earlier save
        mode_t mode;               // its mode
        bool asPlayer;             // saved by the player, else by whoever runs the tests
        Attributes attributes;     // of the old board, and of the saved one
        std::string folderDefault; // the folder's default ACL, empty for none
        bool replaced;             // a new file took the name, else written in place
    } cases[] = {
        {"a shorter earlier save", board('1', "4"), 0640, false, {}, {}, true},
        {"a longer earlier save", board('1') + std::string(1000, 'x'), 0604, false, {}, {}, true},
        {"an ACL that lets another user write",
         board('1'),
         0640,
         true,
         {{"system.posix_acl_access", anotherUserWrites}},
         {},
         true},
        {"an ACL and a user attribute",
         board('1'),
         0640,
         true,
         {{"system.posix_acl_access", anotherUserWrites}, {"user.velmor-test", "kept"}},
         {},
         true},
        {"no ACL, in a folder with a default ACL", board('1'), 0640, true, {}, folderDefault, true},
        {"an attribute only root may set",
         board('1'),
         0640,
         true,
         {{"security.velmor-test", "kept"}},
         {},
         false},
    };
    int index = 0;
    const char* needsRoot = nullptr; // a case an ordinary user cannot set up
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() != 0 && c.attributes.count("security.velmor-test") != 0) {
            needsRoot = c.name;
            continue;
        }
        const std::string players = playerFolder("attributes" + std::to_string(++index));
        const std::string file = players + "/game.std";
        playerFile(file, c.old, c.mode);
        for (const auto& [attribute, value] : c.attributes) {
            ASSERT_EQ(::setxattr(file.c_str(), attribute.c_str(), value.data(), value.size(), 0), 0)
                << attribute << ": " << std::strerror(errno);
        }
        if (!c.folderDefault.empty()) {
            ASSERT_EQ(::setxattr(players.c_str(), "system.posix_acl_default",
                                 c.folderDefault.data(), c.folderDefault.size(), 0),
                      0);
        }
        const struct stat before = statusOf(file);

        const ChildReport result = runInChild([&] { return save(file, board('2')); }, c.asPlayer);
        ASSERT_EQ(result.exitStatus, 0);
        if (c.asPlayer) {
            ASSERT_EQ(result.identity, "player");
        }
        EXPECT_EQ(result.outcome, "saved");
        const struct stat after = statusOf(file);
        EXPECT_EQ(readFile(file), board('2'));
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, player().uid);
        EXPECT_EQ(after.st_gid, player().gid);
        EXPECT_EQ(attributesOf(file), c.attributes);
        EXPECT_EQ(entries(players), Names{"game.std"});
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
    const std::string shared = path("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = playerFolder("victim");
    const std::string old = board('1');
    playerFile(victim + "/game.std", old);

    const struct {
        const char* name;
        std::string link;
        std::string target;
    } cases[] = {
        {"to a board", shared + "/board.std", victim + "/game.std"},
        {"to a board not made yet", shared + "/new.std", victim + "/new.std"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::symlink(c.target.c_str(), c.link.c_str()), 0);
        ASSERT_EQ(::lchown(c.link.c_str(), planter, planter), 0);
        const ChildReport result = runInChild([&] {
            // Without creating anything: a link that leads nowhere yet gives ENOENT
            // when the kernel follows it.
            const int fd = ::open(c.link.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            const bool refused = fd < 0 && errno != ENOENT;
            const std::string reason = std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            return (refused ? reason : std::string("followed")) + "\n" + save(c.link, board('2'));
        });
        ASSERT_EQ(result.identity, "player");
        const std::string kernel = result.outcome.substr(0, result.outcome.find('\n'));
        const std::string saved = result.outcome.substr(result.outcome.find('\n') + 1);
        if (protectedLinks == 1) {
            EXPECT_EQ(kernel, "Permission denied");
        }
        if (kernel == "followed") {
            EXPECT_EQ(saved, "saved");
            EXPECT_EQ(readFile(c.target), board('2'));
        } else {
            EXPECT_EQ(saved, "create: " + kernel);
            EXPECT_EQ(readFile(c.target),
                      c.target == victim + "/game.std" ? old : std::string("<missing>"));
        }
        EXPECT_EQ(linkText(c.link), c.target);
    }
    EXPECT_EQ(entries(shared), (Names{"board.std", "new.std"}));
    EXPECT_EQ(entries(victim).size(), protectedLinks == 1 ? 1u : 2u);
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
        const char* outcome;
    } cases[] = {
        {"append-only, over a board", FS_APPEND_FL, true, "saved"},
        {"append-only, a new board", FS_APPEND_FL, false, "saved"},
        {"immutable, over a board", FS_IMMUTABLE_FL, true, "saved"},
        {"immutable, a new board", FS_IMMUTABLE_FL, false, "create: Operation not permitted"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string here = path("flagged" + std::to_string(++index));
        ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
        const std::string file = here + "/game.std";
        if (c.overABoard)
            writeFile(file, old);
        const FolderFlags flags(here, c.flag);
        EXPECT_EQ(save(file, board('2')), c.outcome);
        if (std::string(c.outcome) == "saved") {
            EXPECT_EQ(readFile(file), board('2'));
            EXPECT_EQ(entries(here), Names{"game.std"});
        } else {
            EXPECT_TRUE(entries(here).empty());
        }
    }
}
