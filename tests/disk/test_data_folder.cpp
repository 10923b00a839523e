// The per-user data folder: where it lies for each environment, as the bytes the system
// names it by, and how it is made: missing levels made 0700 for the player alone,
// existing folders left as they are, failures ignored.
#include "DataFolder.h"

#include "DiskTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace disktest;

namespace {

using Names = std::vector<std::string>;

mode_t modeOf(const std::string& path) {
    return statusOf(path).st_mode & 07777;
}

} // namespace

TEST(DataFolder, PathsUnderTheDataHome) {
    EXPECT_EQ(datafolder::dataFolder("/home/p/.local/share"),
              "/home/p/.local/share/standard sudoku/");
    EXPECT_EQ(datafolder::savesFolder("/home/p/.local/share"),
              "/home/p/.local/share/standard sudoku/saves");
}

TEST(DataFolder, DataHomeFromTheEnvironmentAsItsBytesStand) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountData = std::string(account->pw_dir) + "/.local/share";
    const std::optional<std::string> unset;
    const struct {
        const char* name;
        std::optional<std::string> home;
        std::optional<std::string> dataHome;
        std::string expected;
    } cases[] = {
        {"data home", "/home/p", "/srv/data", "/srv/data"},
        {"data home with a trailing slash", "/home/p", "/srv/data/", "/srv/data"},
        {"data home not UTF-8", "/home/p", "/srv/d\xff\xe9ta", "/srv/d\xff\xe9ta"},
        {"data home empty", "/home/p", "", "/home/p/.local/share"},
        {"data home relative", "/home/p", "relative/path", "/home/p/.local/share"},
        {"data home unset", "/home/p", unset, "/home/p/.local/share"},
        {"home not UTF-8", "/home/\xe9t\xe9", unset, "/home/\xe9t\xe9/.local/share"},
        {"home unset: the account's home", unset, unset, accountData},
        {"home empty", "", unset, accountData},
        {"home relative", "p", "", accountData},
    };
    const Environment environment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Environment::set("HOME", c.home);
        Environment::set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(datafolder::xdgDataHome(), c.expected);
    }
}

// Way 9: every folder the game makes is 0700, whatever the umask lets through; a folder
// that is already there keeps its mode.
TEST(DataFolder, FoldersTheGameMakesAreThePlayersAlone) {
    const struct {
        const char* name;
        Names existing;       // folders below the temporary one made before, 0755
        std::string dataHome; // below the temporary one
        Names expected0700;   // folders made by the game
    } rows[] = {
        {"a fresh account",
         {},
         "fresh/.local/share",
         {"fresh", "fresh/.local", "fresh/.local/share", "fresh/.local/share/standard sudoku",
          "fresh/.local/share/standard sudoku/saves"}},
        {"a data home that exists",
         {"home", "home/.local", "home/.local/share"},
         "home/.local/share",
         {"home/.local/share/standard sudoku", "home/.local/share/standard sudoku/saves"}},
        {"everything there already",
         {"all", "all/standard sudoku", "all/standard sudoku/saves"},
         "all",
         {}},
    };
    const mode_t mask = ::umask(0); // nothing masked: the mode asked for is the mode made
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder top;
        for (const std::string& folder : row.existing)
            ASSERT_EQ(::mkdir(top.filePath(folder).c_str(), 0755), 0);
        datafolder::makeDataFolders(top.filePath(row.dataHome));
        EXPECT_EQ(modeOf(top.path() + "/" + row.dataHome + "/standard sudoku/saves") & 0700, 0700u);
        for (const std::string& folder : row.existing)
            EXPECT_EQ(modeOf(top.filePath(folder)), 0755u) << folder;
        for (const std::string& folder : row.expected0700)
            EXPECT_EQ(modeOf(top.filePath(folder)), 0700u) << folder;
    }
    ::umask(mask);
}

TEST(DataFolder, MadeWhenMissingAndFailuresIgnored) {
    TemporaryFolder temporary;
    const std::string home = temporary.path();
    datafolder::makeDataFolders(home);
    EXPECT_TRUE(S_ISDIR(statusOf(home + "/standard sudoku/saves").st_mode));
    datafolder::makeDataFolders(home); // already there: nothing to do

    // A fresh account may not have its data home yet: it is made too.
    datafolder::makeDataFolders(home + "/fresh/.local/share");
    EXPECT_TRUE(S_ISDIR(statusOf(home + "/fresh/.local/share/standard sudoku/saves").st_mode));

    // A data home that cannot be a folder (a file is in the way): nothing is made,
    // silently.
    const std::string blocked = home + "/blocked";
    writeFile(blocked, "");
    datafolder::makeDataFolders(blocked);
    EXPECT_TRUE(S_ISREG(statusOf(blocked).st_mode));
    EXPECT_EQ(readFile(blocked + "/standard sudoku"), "<missing>");

    // No home at all, or a relative one: nothing is made, least of all in the
    // current folder.
    char started[4096];
    ASSERT_NE(::getcwd(started, sizeof started), nullptr);
    ASSERT_EQ(::chdir((home + "/fresh").c_str()), 0);
    datafolder::makeDataFolders("");
    datafolder::makeDataFolders("relative");
    ASSERT_EQ(::chdir(started), 0);
    EXPECT_EQ(entries(home + "/fresh"), Names{".local"});
}
