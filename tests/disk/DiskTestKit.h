// What the disk suites share: a board, a temporary folder, reading and listing files
// as the system names them, what a save gave back in a few words, the file system a
// replacement sees, the data home's variables set for one test, and a forked child
// that saves as an unprivileged player (nobody when the suites run as root, which
// ignores permissions). Standard C++ and POSIX, no Qt.
#pragma once

#include "DiskResult.h"
#include "FileReplacement.h"
#include "ForkedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace disktest {

using forkedchild::ChildReport;
using forkedchild::Player;
using forkedchild::player;
using forkedchild::runInChild;

// A board of four CR LF lines: lines 1 to 3 of 81 `digit`s, then the level.
inline std::string board(char digit, const char* level = "2") {
    const std::string cells(81, digit);
    return cells + "\r\n" + cells + "\r\n" + cells + "\r\n" + level + "\r\n";
}

// The whole content of the file at `path`, or "<missing>".
inline std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    std::string content;
    char piece[4096];
    ssize_t count = 0;
    while ((count = ::read(fd, piece, sizeof piece)) > 0)
        content.append(piece, static_cast<std::size_t>(count));
    ::close(fd);
    return content;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The names in `folder`, hidden ones too, sorted.
inline std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

inline struct stat statusOf(const std::string& path) {
    struct stat status = {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

inline std::string linkText(const std::string& link) {
    char text[4096];
    const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
    return length < 0 ? "<not a link>" : std::string(text, static_cast<std::size_t>(length));
}

// "saved", or the failed step and the system's reason: "create: Permission denied".
inline std::string said(const DiskResult& result) {
    if (result.done)
        return "saved";
    const char* step = result.step == DiskStep::Open     ? "open"
                       : result.step == DiskStep::Read   ? "read"
                       : result.step == DiskStep::Create ? "create"
                                                         : "write";
    return std::string(step) + ": " + std::strerror(result.error);
}

// Sets HOME and XDG_DATA_HOME for one test (nothing: unset) and puts back what they
// were.
class Environment {
public:
    Environment() = default;
    ~Environment() {
        set("HOME", home_);
        set("XDG_DATA_HOME", dataHome_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    static std::optional<std::string> current(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> home_ = current("HOME");
    std::optional<std::string> dataHome_ = current("XDG_DATA_HOME");
};

// The file system and system a replacement sees (ReplacementTestSettings), with a
// helper hook when one is given.
inline ReplacementTestSettings fileSystem(bool unnamedFiles, bool descriptorLinks = true,
                                          bool renameNoReplace = true, bool links = true,
                                          void (*helperStop)(HelperPoint) = nullptr) {
    ReplacementTestSettings settings;
    settings.unnamedFiles = unnamedFiles;
    settings.descriptorLinks = descriptorLinks;
    settings.renameNoReplace = renameNoReplace;
    settings.links = links;
    settings.helperStop = helperStop;
    return settings;
}

// A new folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* top = std::getenv("TMPDIR");
        std::string pattern =
            std::string(top != nullptr && *top == '/' ? top : "/tmp") + "/velmor-disk-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TemporaryFolder() {
        if (!path_.empty())
            ::nftw(path_.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool isValid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string filePath(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;

    static int removeOne(const char* path, const struct stat*, int type, FTW*) {
        if (type == FTW_DP)
            ::rmdir(path);
        else
            ::unlink(path);
        return 0;
    }
};

// Makes the player the owner of `path` (a link itself, not its target).
inline void giveToPlayer(const std::string& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), player().uid, player().gid), 0) << path;
    }
}

} // namespace disktest
