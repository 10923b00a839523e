// A save killed at any instant: a child process saves a board and is stopped at every
// system call it makes, at the entry and at the exit of each, and killed there, one
// stop later on every run, until a run lets it finish the save. After every kill the
// folder holds the board's name and nothing else, with exactly the old board or
// exactly the new one under it (for a new board: nothing, or the new board; through a
// link to a file not made yet: the link alone, or the link and the new board). The
// named temporary that replaces the unnamed file where the file system has none is
// run through the same kills.
#include "SavedBoardFile.h"

#include "FileReplacement.h"
#include "PrintQString.h"
#include "TracedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

// A board of four CR LF lines: lines 1 to 3 of 81 `digit`s, then the level.
std::string board(char digit, const char* level) {
    const std::string cells(81, digit);
    return cells + "\r\n" + cells + "\r\n" + cells + "\r\n" + level + "\r\n";
}

std::string readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : "<missing>";
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

TEST(KilledSave, LeavesTheOldBoardOrTheNewOneAndNothingElse) {
    adoptOrphans(); // the naming child of a killed save ends before the folder is read
    const std::string old = board('1', "4") + "a longer earlier save";
    const std::string saved = board('2', "2");
    const struct {
        const char* name;
        const char* chosen; // the name the player saves to
        const char* linkTo; // when set, `chosen` is a link to this file, not made yet
        bool overABoard;    // `chosen` holds the old board
        bool unnamedFiles;  // off: the named temporary of a file system without them
    } cases[] = {
        {"over a board", "game.std", nullptr, true, true},
        {"a new board", "game.std", nullptr, false, true},
        {"a link to a board not made yet", "link.std", "target.std", false, true},
        {"over a board, named temporary", "game.std", nullptr, true, false},
        {"a new board, named temporary", "game.std", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList before; // the folder before the save, and after it
        if (c.overABoard || c.linkTo != nullptr)
            before << c.chosen;
        QStringList after{c.chosen};
        if (c.linkTo != nullptr)
            after << c.linkTo;
        int killed = 0;  // runs killed before the save ended
        int oldKept = 0; // of them, those that left the folder as it was
        int newOnes = 0; // and those that left the new board
        for (int stops = 0;; ++stops) {
            QTemporaryDir here;
            ASSERT_TRUE(here.isValid());
            const QString game = here.filePath(QString::fromLatin1(c.chosen));
            if (c.overABoard) {
                QFile out(game);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                ASSERT_EQ(out.write(old.data(), static_cast<qint64>(old.size())),
                          static_cast<qint64>(old.size()));
            }
            if (c.linkTo != nullptr) {
                ASSERT_EQ(::symlink(c.linkTo, QFile::encodeName(game).constData()), 0);
            }
            TracedChild child([&] {
                setUnnamedFilesAllowedForTests(c.unnamedFiles);
                try {
                    writeSavedBoardFile(game, saved);
                    return std::string("saved");
                } catch (const std::exception& error) {
                    return std::string(error.what());
                }
            });
            bool running = true;
            for (int stop = 0; stop < stops && running; ++stop)
                running = child.step();
            if (!running) {
                const ChildEnd end = child.finish();
                EXPECT_EQ(end.report, "saved");
                EXPECT_EQ(readFile(game), saved);
                EXPECT_EQ(entries(here.path()), after);
                break;
            }
            child.kill();
            reapOrphans();
            ++killed;
            const QStringList left = entries(here.path());
            const std::string bytes = readFile(game);
            if (left == after && bytes == saved)
                ++newOnes;
            else if (left == before && bytes == (c.overABoard ? old : "<missing>"))
                ++oldKept;
            else
                ADD_FAILURE() << "killed at stop " << stops << ": the folder holds \""
                              << left.join(QStringLiteral("\", \"")).toStdString() << "\", "
                              << bytes.size() << " bytes under the name";
        }
        std::cout << "[          ] " << c.name << ": killed at " << killed << " system-call stops; "
                  << oldKept << " left the old state, " << newOnes << " the new board\n";
        // The kills fall both before and after the board takes its name.
        EXPECT_GT(oldKept, 0);
        EXPECT_GT(newOnes, 0);
    }
}
