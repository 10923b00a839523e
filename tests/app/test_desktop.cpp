// The desktop interface: the error box's full-stop rule, the one place that catches a command's
// error, the real confirmation, notice and error boxes, the file filters and the data
// folders the game makes at start-up.
#include "CommandRunner.h"
#include "ConvertError.h"
#include "DataFolder.h"
#include "DiskTestKit.h"
#include "ModalSafetyNet.h"
#include "QtDesktop.h"
#include "ScriptedDesktop.h"
#include "main.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterSortingAfterIt) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"Stream write error", "Stream write error."},
        {"Cannot open file \"/tmp/a.std\". No such file or directory",
         "Cannot open file \"/tmp/a.std\". No such file or directory."},
        {"ends in a full stop.", "ends in a full stop."},
        {"ends in a bracket)", "ends in a bracket)"},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a comma,", "ends in a comma,"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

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

// Acts on the message box once it is up, then returns what the dialog call returned.
template <typename Call> auto withBox(const std::function<void(QMessageBox*)>& act, Call call) {
    const ModalSafetyNet net;
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
    return call();
}

} // namespace

TEST(QtDesktopConfirm, EnterIsYesEscapeIsNoAndClosingIsNeither) {
    QtDesktop desktop;
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> act;
        ConfirmResult expected;
    } cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); },
         ConfirmResult::Yes},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); },
         ConfirmResult::No},
        {"close box", [](QMessageBox* box) { box->close(); }, ConfirmResult::Closed},
        {"Alt+N",
         [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_N, Qt::AltModifier); },
         ConfirmResult::No},
    };
    for (const auto& c : cases) {
        const ConfirmResult result =
            withBox(c.act, [&] { return desktop.confirm("Do you really want to exit?"); });
        EXPECT_EQ(result, c.expected) << c.what;
    }
}

TEST(QtDesktopConfirm, LooksLikeTheConfirmationBox) {
    QtDesktop desktop;
    withBox(
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Confirm");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->text(), "Are you sure you want to see the solution?");
            QStringList captions;
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            captions.sort();
            EXPECT_EQ(captions, (QStringList{"&No", "&Yes"}));
            EXPECT_EQ(box->defaultButton()->text(), "&Yes");
            EXPECT_EQ(box->escapeButton()->text(), "&No");
            EXPECT_TRUE(box->isModal());
            const QPoint screenCentre = box->screen()->availableGeometry().center();
            EXPECT_LE((box->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            box->close();
        },
        [&] { return desktop.confirm("Are you sure you want to see the solution?"); });
}

TEST(QtDesktopBoxes, NoticeHasNoIconAndErrorHasTheErrorIcon) {
    QtDesktop desktop;
    const struct {
        std::function<void()> show;
        QMessageBox::Icon icon;
        const char* text;
    } cases[] = {
        {[&] { desktop.notice("Puzzle solved"); }, QMessageBox::NoIcon, "Puzzle solved"},
        {[&] { desktop.showError("Stream write error"); }, QMessageBox::Critical,
         "Stream write error."},
    };
    for (const auto& c : cases) {
        withBox(
            [&](QMessageBox* box) {
                EXPECT_EQ(box->windowTitle(), "Velmor 1.0");
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_EQ(box->text(), c.text);
                ASSERT_EQ(box->buttons().size(), 1);
                EXPECT_EQ(box->buttons().constFirst()->text(), "OK");
                box->buttons().constFirst()->click();
            },
            [&] {
                c.show();
                return 0;
            });
    }
}

// A box's text may come from a saved board, a file name or the system: every box shows
// it as plain text, character for character, never as markup.
TEST(QtDesktopBoxes, ShowOutsideTextAsPlainTextCharacterForCharacter) {
    QtDesktop desktop;
    const QString texts[] = {
        QStringLiteral("'<font color=#00ff00>7</font><a href=\"http://x.invalid/\">fix it "
                       "here</a>' is not a valid integer value"),
        QStringLiteral("Cannot open file \"<b>x</b>.std\". No such file or directory"),
        QStringLiteral("<b>bold</b> from the first character"),
        QStringLiteral("&amp; &lt;b&gt;x&lt;/b&gt; &#65; &nbsp;"),
        QStringLiteral("one<br>two<p>three</p>"),
        QStringLiteral("<!DOCTYPE html><html><body><img src=\"x.png\"></body></html>"),
        QStringLiteral("line one\nline two\r\n\n  indented line\n"),
        QString::fromLatin1("caf\xE9 \xA0\xFF \x80 <i>\xE0</i>"),
        QString(4000, QLatin1Char('w')) + QStringLiteral("<b>in a very long line</b>"),
    };
    const struct {
        const char* kind;
        std::function<void(const QString&)> show;
        std::function<QString(const QString&)> shown;
    } kinds[] = {
        {"confirm", [&](const QString& text) { desktop.confirm(text); },
         [](const QString& text) { return text; }},
        {"notice", [&](const QString& text) { desktop.notice(text); },
         [](const QString& text) { return text; }},
        {"error", [&](const QString& text) { desktop.showError(text); },
         [](const QString& text) { return errorBoxText(text); }},
    };
    for (const auto& kind : kinds) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(kind.kind) + ": " + text.left(60).toStdString());
            withBox(
                [&](QMessageBox* box) {
                    EXPECT_EQ(box->textFormat(), Qt::PlainText);
                    EXPECT_EQ(box->text(), kind.shown(text));
                    box->buttons().constFirst()->click();
                },
                [&] {
                    kind.show(text);
                    return 0;
                });
        }
    }
}

TEST(QtDesktopFiles, FilterInTheGamesFormBecomesQtNameFilters) {
    EXPECT_EQ(qtNameFilters("Zadirovo Dudoze|*.std"), QStringList{"Zadirovo Dudoze (*.std)"});
    EXPECT_EQ(qtNameFilters("A|*.a|B|*.b"), (QStringList{"A (*.a)", "B (*.b)"}));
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
        QtDesktop desktop;
        TForm1 form(desktop); // makes the folders as the game does at start-up
    }
    EXPECT_EQ(entriesOf(QFile::encodeName(top.path())), std::vector<QByteArray>{"d\xff\xe9ta"});
    const std::string home = dataHome.toStdString();
    struct stat status {};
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

TEST(QtDesktopFiles, DialogsStartInTheFolderWithTheFilterAndAddTheSuffix) {
    QtDesktop desktop;
    QTemporaryDir saves;
    const FileDialogRequest request{"Zadirovo Dudoze|*.std", "std", saves.path(), "game"};
    const struct {
        bool save;
        bool accept;
        std::optional<QString> expected;
    } cases[] = {
        {true, true, saves.path() + "/game.std"},
        {false, true, saves.path() + "/game.std"}, // a file that does not exist is fine
        {true, false, std::nullopt},
        {false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const ModalSafetyNet net;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Zadirovo Dudoze (*.std)"});
            EXPECT_EQ(dialog->defaultSuffix(), "std");
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                      QDir(saves.path()).canonicalPath());
            EXPECT_EQ(dialog->acceptMode(),
                      c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), c.save);
            if (c.accept)
                static_cast<QDialog*>(dialog)->accept(); // as the Open or Save button does
            else
                dialog->reject();
        });
        const auto chosen = c.save ? desktop.saveFileName(request) : desktop.openFileName(request);
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen) {
            EXPECT_EQ(QFileInfo(*chosen).absoluteFilePath(),
                      QFileInfo(*c.expected).absoluteFilePath());
        }
    }
}

namespace {

// Runs the event loop until `done` holds or five seconds have passed.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return done();
}

// The names of the files opened in a folder watched by inotify since the last call.
QStringList openedFiles(int watch) {
    QStringList opened;
    alignas(inotify_event) char buffer[4096];
    ssize_t length;
    while ((length = read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && (event->mask & IN_OPEN) != 0)
                opened << QString::fromLocal8Bit(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return opened;
}

} // namespace

// The file dialogs tell files apart by their names alone and never open one: a file
// whose read never returns (as /proc/kmsg does for root) would otherwise hang the
// dialog and the game for good. The folder is listed, the player types its name (the
// completer lists it too), and every file's type and icon is asked of the dialog's
// provider, which is where Qt's own reads each file whose name does not settle its type.
TEST(QtDesktopFiles, DialogsNeverOpenTheFilesTheyList) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"board", "plain text without a suffix\n"},
        {"picture", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"game.std", "1\r\n"},
        {"notes.velmor-unknown", "<html>?</html>"},
    };
    for (const auto& f : files) {
        QFile out(folder.filePath(QString::fromLatin1(f.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN), 0);

    QtDesktop desktop;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save dialog" : "open dialog");
        const ModalSafetyNet net(10000);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                             folder.path() + QLatin1Char('/'));
            // Listed, with its icon: the one file that passes the filter.
            const QModelIndex game = model->index(folder.filePath(QStringLiteral("game.std")));
            EXPECT_TRUE(waitFor([&] { return !game.data(Qt::DecorationRole).isNull(); }));
            for (const auto& f : files) {
                const QFileInfo info(folder.filePath(QString::fromLatin1(f.name)));
                EXPECT_FALSE(dialog->iconProvider()->type(info).isEmpty()) << f.name;
                EXPECT_FALSE(dialog->iconProvider()->icon(info).isNull()) << f.name;
            }
            dialog->reject();
        });
        const FileDialogRequest request{"Zadirovo Dudoze|*.std", "std", folder.path(), ""};
        EXPECT_FALSE(save ? desktop.saveFileName(request) : desktop.openFileName(request));
        EXPECT_EQ(openedFiles(watch), QStringList());
    }
    close(watch);
}

// The file dialog's own questions name files from the disk, and its side bar shows the
// home folder from the environment as a tooltip: all of it is shown as plain text too.
// A file whose name holds markup, and the dialog's Delete on it.
TEST(QtDesktopFiles, TheDialogsOwnQuestionsShowFileNamesAsPlainText) {
    QTemporaryDir folder;
    const QString name = QStringLiteral("<font color=#ff0000>red<a href=x>link.std");
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtDesktop desktop;
    const ModalSafetyNet net(10000);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(model, nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitFor([&] { return model->index(file.fileName()).isValid(); }));
        list->selectionModel()->select(model->index(file.fileName()),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = true;
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_TRUE(box->text().contains("'" + name + "'")) << box->text().toStdString();
            box->button(QMessageBox::No)->click();
        });
        // Delete in the list's context menu, which enables the action as it opens.
        auto* remove = dialog->findChild<QAction*>(QStringLiteral("qt_delete_action"));
        ASSERT_NE(remove, nullptr);
        remove->setEnabled(true);
        remove->trigger();
        dialog->reject();
    });
    desktop.openFileName({"Zadirovo Dudoze|*.std", "std", folder.path(), ""});
    EXPECT_TRUE(asked);
    EXPECT_TRUE(file.exists()); // answered No
}

// A home folder whose name holds markup, in the side bar's tooltip.
TEST(QtDesktopFiles, TheDialogsSideBarShowsTheHomeFolderAsPlainText) {
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("<i>home</i>&amp;"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));

    QtDesktop desktop;
    const ModalSafetyNet net;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* sideBar = dialog->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
        ASSERT_NE(sideBar, nullptr);
        for (int row = 0; row < sideBar->model()->rowCount(); ++row) {
            const QModelIndex index = sideBar->model()->index(row, 0);
            if (index.data(Qt::ToolTipRole).toString() != home)
                continue;
            const QPoint at = sideBar->visualRect(index).center();
            QHelpEvent help(QEvent::ToolTip, at, sideBar->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(sideBar->viewport(), &help);
            QTextDocument rendered; // what the tooltip shows
            rendered.setHtml(QToolTip::text());
            shown = rendered.toPlainText();
            QToolTip::hideText();
        }
        dialog->reject();
    });
    desktop.openFileName({"Zadirovo Dudoze|*.std", "std", root.path(), ""});
    qputenv("HOME", savedHome);
    EXPECT_EQ(shown, home);
}
