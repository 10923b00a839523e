// The desktop interface as the game uses it: the one place that catches a command's
// error, and the data folders.
#include "CommandRunner.h"
#include "ConvertError.h"
#include "DataFolder.h"
#include "GameDesktop.h"
#include "ScriptedDesktop.h"
#include "main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(RunCommand, ShowsTheErrorOfACommandAndGoesOn) {
    ScriptedDesktop desktop;
    bool before = false, after = false;
    runCommand(desktop, [&] {
        before = true;
        throw std::runtime_error("'' is not a valid integer value");
        after = true; // never reached
    });
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    EXPECT_EQ(desktop.errors, QStringList{"'' is not a valid integer value."});

    runCommand(desktop, [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(desktop.errors.size(), 1);
}

TEST(RunCommand, ShowsEveryByteOfAFailingText) {
    ScriptedDesktop desktop;
    runCommand(desktop, [] { throw EConvertError(std::string_view("\0\xE9", 2)); });
    const QString expected = QString(QChar(0)) + QChar(0xE9);
    EXPECT_EQ(desktop.errors, QStringList{"'" + expected + "' is not a valid integer value."});
}

TEST(DataFolder, PathsUnderTheDataHome) {
    EXPECT_EQ(datafolder::dataFolder("/home/p/.local/share"),
              "/home/p/.local/share/standard sudoku/");
    EXPECT_EQ(datafolder::savesFolder("/home/p/.local/share"),
              "/home/p/.local/share/standard sudoku/saves");
}

namespace {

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

    static void set(const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    static std::optional<QByteArray> current(const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    std::optional<QByteArray> home_ = current("HOME");
    std::optional<QByteArray> dataHome_ = current("XDG_DATA_HOME");
};

} // namespace

TEST(DataFolder, DataHomeFromTheEnvironmentAsItsBytesStand) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const QByteArray accountData = QByteArray(account->pw_dir) + "/.local/share";
    const std::optional<QByteArray> unset;
    const struct {
        const char* name;
        std::optional<QByteArray> home;
        std::optional<QByteArray> dataHome;
        QByteArray expected;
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

namespace {

// The names in `folder`, as the system lists them.
std::vector<QByteArray> entriesOf(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

TEST(DataFolder, TheGameMakesItsFoldersUnderADataHomeThatIsNotUtf8) {
    QTemporaryDir top;
    const QByteArray dataHome = QFile::encodeName(top.path()) + "/d\xff\xe9ta";
    const Environment environment;
    Environment::set("XDG_DATA_HOME", dataHome);
    {
        GameDesktop desktop;
        TForm1 form(desktop); // makes the folders as the game does at start-up
    }
    EXPECT_EQ(entriesOf(QFile::encodeName(top.path())), std::vector<QByteArray>{"d\xff\xe9ta"});
    struct stat status {};
    EXPECT_EQ(::stat(datafolder::savesFolder(dataHome).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // QTemporaryDir cannot name these folders to remove them.
    for (const QByteArray& made :
         {datafolder::savesFolder(dataHome), datafolder::dataFolder(dataHome), dataHome})
        ::rmdir(made.constData());
}

TEST(DataFolder, MadeWhenMissingAndFailuresIgnored) {
    QTemporaryDir temporary;
    const QByteArray home = QFile::encodeName(temporary.path());
    datafolder::makeDataFolders(home);
    EXPECT_TRUE(QFileInfo(temporary.path() + "/standard sudoku/saves").isDir());
    datafolder::makeDataFolders(home); // already there: nothing to do

    // A fresh account may not have its data home yet: it is made too.
    datafolder::makeDataFolders(home + "/fresh/.local/share");
    EXPECT_TRUE(QFileInfo(temporary.path() + "/fresh/.local/share/standard sudoku/saves").isDir());

    // A data home that cannot be a folder (a file is in the way): nothing is made,
    // silently.
    const QString blocked = temporary.path() + "/blocked";
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    datafolder::makeDataFolders(QFile::encodeName(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isFile());
    EXPECT_FALSE(QFileInfo(blocked + "/standard sudoku").exists());

    // No home at all, or a relative one: nothing is made, least of all in the
    // current folder.
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temporary.path() + "/fresh"));
    datafolder::makeDataFolders("");
    datafolder::makeDataFolders("relative");
    QDir::setCurrent(started);
    EXPECT_EQ(entriesOf(home + "/fresh"), std::vector<QByteArray>{".local"});

    ScriptedDesktop desktop;
    EXPECT_EQ(datafolder::savesFolder(desktop.dataHome()),
              QFile::encodeName(desktop.home.path()) + "/standard sudoku/saves");
}
