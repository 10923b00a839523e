// The desktop interface as the game uses it: the one place that catches a command's
// error, and the data folders the game makes at start-up.
#include "CommandRunner.h"
#include "ConvertError.h"
#include "DataFolder.h"
#include "DiskTestKit.h"
#include "GameDesktop.h"
#include "ScriptedDesktop.h"
#include "main.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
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
    const disktest::Environment environment;
    disktest::Environment::set("XDG_DATA_HOME", dataHome.toStdString());
    {
        GameDesktop desktop;
        TForm1 form(desktop); // makes the folders as the game does at start-up
    }
    EXPECT_EQ(entriesOf(QFile::encodeName(top.path())), std::vector<QByteArray>{"d\xff\xe9ta"});
    const std::string home = dataHome.toStdString();
    struct stat status = {};
    EXPECT_EQ(::stat(datafolder::savesFolder(home).c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // QTemporaryDir cannot name these folders to remove them.
    for (const std::string& made :
         {datafolder::savesFolder(home), datafolder::dataFolder(home), home})
        ::rmdir(made.c_str());
}

TEST(DataFolder, TheScriptedDesktopsSavesFolderLiesInItsHome) {
    ScriptedDesktop desktop;
    EXPECT_EQ(datafolder::savesFolder(desktop.dataHome().toStdString()),
              QFile::encodeName(desktop.home.path()).toStdString() + "/standard sudoku/saves");
}
