// No settings file: the real file dialogs, shown offscreen, neither leave a file in the
// configuration folders nor read back one planted there. This suite has its own
// program, since the folders must be fresh and set before Qt first looks for them.
#include "ModalSafetyNet.h"
#include "RealDesktop.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Made before Qt starts: the home, whose ".config" is the user's configuration
// folder, the system's configuration folder, and a place for everything else.
struct Folders {
    QTemporaryDir home;
    QTemporaryDir systemConfig;
    QTemporaryDir elsewhere;
};
Folders* folders = nullptr;

QString configHome() {
    return folders->home.path() + QStringLiteral("/.config");
}

// Every file and folder below `root`, relative to it.
QStringList everythingBelow(const QString& root) {
    QStringList found;
    QDirIterator walk(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        found << QDir(root).relativeFilePath(walk.next());
    found.sort();
    return found;
}

QByteArray readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

// Shows a dialog through `show`; once it is up, `look` sees it and it is accepted or
// cancelled. A safety net closes a dialog still up after ten seconds, so that a failure
// inside `look` fails the test instead of hanging it.
std::optional<QString> runDialog(const std::function<std::optional<QString>()>& show,
                                 std::function<void(QFileDialog*)> look, bool accept) {
    QTimer::singleShot(0, [look, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(dialog);
        if (accept)
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Save button does
        else
            dialog->reject();
    });
    const ModalSafetyNet net(10000);
    return show();
}

} // namespace

class NoSettingsFile : public ::testing::Test {
protected:
    RealDesktop desktop;
    QTemporaryDir saves;
    FileDialogRequest request{QStringLiteral("Zadirovo Dudoze|*.std"), QStringLiteral("std"),
                              saves.path(), QStringLiteral("game")};

    void SetUp() override {
        for (const QString& root : {folders->home.path(), folders->systemConfig.path()})
            for (const QString& entry : everythingBelow(root))
                QFileInfo(root + u'/' + entry).isDir()
                    ? QDir(root + u'/' + entry).removeRecursively()
                    : QFile::remove(root + u'/' + entry);
        ASSERT_TRUE(everythingBelow(folders->home.path()).isEmpty());
    }

    // Both dialogs, each once cancelled and once accepted, with `look` at each.
    void useEveryDialog(const std::function<void(QFileDialog*)>& look) {
        for (const bool save : {false, true}) {
            for (const bool accept : {false, true}) {
                SCOPED_TRACE(std::string(save ? "save" : "open") +
                             (accept ? " accepted" : " cancelled"));
                int shown = 0;
                const std::optional<QString> chosen = runDialog(
                    [&] {
                        return save ? desktop.saveFileName(request) : desktop.openFileName(request);
                    },
                    [&](QFileDialog* dialog) {
                        ++shown;
                        look(dialog);
                    },
                    accept);
                EXPECT_EQ(shown, 1);
                EXPECT_EQ(chosen.has_value(), accept);
            }
        }
    }
};

TEST_F(NoSettingsFile, TheFileDialogsWriteNothing) {
    useEveryDialog([](QFileDialog*) {});
    EXPECT_EQ(everythingBelow(folders->home.path()), QStringList{});
    EXPECT_EQ(everythingBelow(folders->systemConfig.path()), QStringList{});
}

TEST_F(NoSettingsFile, TheFileDialogsReadNothingBack) {
    // What Qt's file dialog would take from its settings file: the user's names another
    // folder as the last one visited, in the history and in the sidebar, and gives the
    // sidebar a width; the system's asks for the list view instead of the detailed one.
    QTemporaryDir planted;
    const QString plantedUrl = QUrl::fromLocalFile(planted.path()).toString();
    const QByteArray user = "[FileDialog]\nhistory=" + plantedUrl.toUtf8() +
                            "\nlastVisited=" + plantedUrl.toUtf8() +
                            "\nshortcuts=" + plantedUrl.toUtf8() + "\nsidebarWidth=333\n";
    const QByteArray system = "[FileDialog]\nviewMode=List\n";
    ASSERT_TRUE(QDir().mkpath(configHome()));
    for (const auto& [path, bytes] :
         {std::pair{configHome() + "/QtProject.conf", user},
          std::pair{folders->systemConfig.path() + "/QtProject.conf", system}}) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    useEveryDialog([&](QFileDialog* dialog) {
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(saves.path()).canonicalPath());
        EXPECT_FALSE(dialog->history().contains(planted.path()));
        EXPECT_FALSE(dialog->sidebarUrls().contains(QUrl::fromLocalFile(planted.path())));
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
    });
    EXPECT_EQ(readFile(configHome() + "/QtProject.conf"), user);
    EXPECT_EQ(readFile(folders->systemConfig.path() + "/QtProject.conf"), system);
    EXPECT_EQ(everythingBelow(folders->home.path()),
              (QStringList{".config", ".config/QtProject.conf"}));
    EXPECT_EQ(everythingBelow(folders->systemConfig.path()), QStringList{"QtProject.conf"});
}

int main(int argc, char** argv) {
    Folders made;
    folders = &made;
    // Qt finds the configuration folders through these, and remembers them once it has
    // looked; HOME also stands for ~/.config when XDG_CONFIG_HOME is not set.
    qputenv("HOME", QFile::encodeName(made.home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(made.systemConfig.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(made.elsewhere.path() + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(made.elsewhere.path() + "/cache"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
