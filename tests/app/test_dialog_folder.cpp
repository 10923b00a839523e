// Where the file dialogs start, and where a save lands, when text cannot name the saves
// folder (a data home whose name is not UTF-8): in the home folder, else the root
// folder, never the working folder; a name a dialog returns that is not absolute lies
// in the folder the dialogs started in.
#include "DialogFolder.h"
#include "GameDesktop.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder under `top` named by bytes that are not UTF-8, made; removed by removeAll().
QByteArray notUtf8Folder(const QTemporaryDir& top, const char* name) {
    const QByteArray folder = QFile::encodeName(top.path()) + "/" + name + "\xff\xe9";
    ::mkdir(folder.constData(), 0700);
    return folder;
}

// Every entry of `folder` by its bytes, removed: QTemporaryDir cannot name them.
void removeAll(const QByteArray& folder) {
    ::rmdir((folder + "/standard sudoku/saves").constData());
    ::rmdir((folder + "/standard sudoku").constData());
    ::rmdir(folder.constData());
}

// Sets an environment variable (nothing: unset) and the working folder for one test,
// and puts back what they were.
class Surroundings {
public:
    Surroundings() = default;
    ~Surroundings() {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name, *value) : qunsetenv(name);
        QDir::setCurrent(workingFolder_);
    }
    Surroundings(const Surroundings&) = delete;
    Surroundings& operator=(const Surroundings&) = delete;

    void set(const char* name, const QByteArray& value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                  : std::nullopt);
        qputenv(name, value);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
    QString workingFolder_ = QDir::currentPath();
};

} // namespace

TEST(DialogFolder, TheSavesFolderWhenTextNamesItElseTheHomeElseTheRoot) {
    QTemporaryDir top;
    const std::string named = QFile::encodeName(top.path()).toStdString();
    const QByteArray notUtf8 = notUtf8Folder(top, "saves");
    const std::string unnamed = notUtf8.toStdString();
    const std::string missing = named + "/missing";
    const struct {
        const char* what;
        std::string saves;
        std::string home;
        QString expected;
    } cases[] = {
        {"saves folder named", named, "/", top.path()},
        {"saves folder not UTF-8", unnamed, named, top.path()},
        {"saves folder missing", missing, named, top.path()},
        {"no saves folder", "", named, top.path()},
        {"saves folder relative", "saves", named, top.path()},
        {"neither named", unnamed, unnamed, QStringLiteral("/")},
        {"home missing", unnamed, missing, QStringLiteral("/")},
        {"home relative", "", "home", QStringLiteral("/")},
        {"nothing known", "", "", QStringLiteral("/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogStartFolder(c.saves, c.home), c.expected) << c.what;
    removeAll(notUtf8);
}

TEST(DialogFolder, ANameThatIsNotAbsoluteLiesInTheStartFolder) {
    EXPECT_EQ(inStartFolder("/home/p", "game.std"), "/home/p/game.std");
    EXPECT_EQ(inStartFolder("/home/p", "sub/game.std"), "/home/p/sub/game.std");
    EXPECT_EQ(inStartFolder("/home/p", "/srv/game.std"), "/srv/game.std");
    EXPECT_EQ(inStartFolder("/", "game.std"), "/game.std");
}

// The game as the player meets it: a data home that is not UTF-8, the real file
// dialog, a name typed without a suffix. The save lands in the home folder, which the
// dialog starts in, and the working folder stays empty.
TEST(DialogFolder, WithADataHomeThatIsNotUtf8TheSaveLandsInTheHome) {
    QTemporaryDir top;
    const QByteArray dataHome = notUtf8Folder(top, "data");
    const QString home = top.filePath(QStringLiteral("home"));
    const QString working = top.filePath(QStringLiteral("working"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(working));
    Surroundings surroundings;
    surroundings.set("XDG_DATA_HOME", dataHome);
    surroundings.set("HOME", QFile::encodeName(home));
    ASSERT_TRUE(QDir::setCurrent(working));
    {
        PointerTracker pointerTracker;
        GameDesktop desktop;
        WindowSet windows(desktop);
        desktop.setOwnerWindow(windows.Form1.get());
        windows.Form1->show();
        windows.Form1->bteasy->click();
        const ModalSafetyNet net(10000);
        QString startedIn;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("game"));
            QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
        });
        windows.Form1->ToolButton2->click();
        EXPECT_EQ(startedIn, home);
    }
    EXPECT_EQ(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    QFile saved(home + QStringLiteral("/game.std"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.size(), 252);
    removeAll(dataHome);
}

// A dialog that answers with a name that is not absolute: Save and Open use it inside
// the saves folder, not the working folder.
using DialogFolderInTheGame = GameFixture;

TEST_F(DialogFolderInTheGame, ANameThatIsNotAbsoluteIsSavedAndOpenedInTheSavesFolder) {
    QTemporaryDir working;
    Surroundings surroundings;
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    form->bteasy->click();
    desktop.saveAnswers.push_back(QStringLiteral("relative.std"));
    form->ToolButton2->click();
    ASSERT_EQ(desktop.saveRequests.size(), 1u);
    const QString inSaves = desktop.saveRequests[0].initialFolder + "/relative.std";
    EXPECT_TRUE(QFile::exists(inSaves));
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());

    QFile::copy(inSaves, working.filePath(QStringLiteral("relative.std")));
    QFile::remove(inSaves);
    desktop.openAnswers.push_back(QStringLiteral("relative.std"));
    form->Open1->trigger();
    ASSERT_EQ(desktop.errors.size(), 1); // the one in the working folder is not read
    EXPECT_TRUE(desktop.errors[0].contains(inSaves)) << desktop.errors[0].toStdString();
}
