// The real file dialogs: the game's filter form, the start folder, the suffix and the
// answers; files listed by name without ever being opened; and the dialog's own
// questions and tooltips in plain text.
#include "FileDialogs.h"
#include "ModalSafetyNet.h"
#include "RealDesktop.h"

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
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/inotify.h>
#include <unistd.h>

TEST(QtDesktopFiles, FilterInTheGamesFormBecomesQtNameFilters) {
    EXPECT_EQ(qtNameFilters("Zadirovo Dudoze|*.std"), QStringList{"Zadirovo Dudoze (*.std)"});
    EXPECT_EQ(qtNameFilters("A|*.a|B|*.b"), (QStringList{"A (*.a)", "B (*.b)"}));
}

TEST(QtDesktopFiles, DialogsStartInTheFolderWithTheFilterAndAddTheSuffix) {
    RealDesktop desktop;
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

    RealDesktop desktop;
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

    RealDesktop desktop;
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

    RealDesktop desktop;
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
