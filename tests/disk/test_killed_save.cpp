// A save killed at any instant: a child process saves a board and is stopped at every
// system call it makes, at the entry and at the exit of each, and killed there, one
// stop later on every run, until a run lets it finish the save. After every kill the
// folder holds the board's name and nothing else, with exactly the old board or
// exactly the new one under it (for a new board: nothing, or the new board; through a
// link to a file not made yet: the link alone, or the link and the new board). The
// named temporary that replaces the unnamed file where the file system has none, or
// where /proc is missing, is run through the same kills. Then the order of the calls
// that make a save last: the file reaches the disk before it gets its name, and the
// folder after.
#include "SavedBoardFile.h"

#include "DiskTestKit.h"
#include "TracedChild.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

using namespace disktest;

namespace {

using Names = std::vector<std::string>;

} // namespace

TEST(KilledSave, LeavesTheOldBoardOrTheNewOneAndNothingElse) {
    adoptOrphans(); // the helper of a killed save ends before the folder is read
    const std::string old = board('1', "4") + "a longer earlier save";
    const std::string saved = board('2', "2");
    const struct {
        const char* name;
        const char* chosen; // the name the player saves to
        const char* linkTo; // when set, `chosen` is a link to this file, not made yet
        bool overABoard;    // `chosen` holds the old board
        ReplacementTestSettings settings;
    } cases[] = {
        {"over a board", "game.std", nullptr, true, {}},
        {"a new board", "game.std", nullptr, false, {}},
        {"a link to a board not made yet", "link.std", "target.std", false, {}},
        {"over a board, named temporary", "game.std", nullptr, true, fileSystem(false)},
        {"a new board, named temporary", "game.std", nullptr, false, fileSystem(false)},
        {"a new board, without /proc", "game.std", nullptr, false, fileSystem(true, false)},
        {"a new board, named temporary and a link", "game.std", nullptr, false,
         fileSystem(false, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Names before; // the folder before the save, and after it
        if (c.overABoard || c.linkTo != nullptr)
            before.push_back(c.chosen);
        Names after{c.chosen};
        if (c.linkTo != nullptr)
            after.push_back(c.linkTo);
        int killed = 0;  // runs killed before the save ended
        int oldKept = 0; // of them, those that left the folder as it was
        int newOnes = 0; // and those that left the new board
        for (int stops = 0;; ++stops) {
            TemporaryFolder here;
            ASSERT_TRUE(here.isValid());
            const std::string game = here.filePath(c.chosen);
            if (c.overABoard)
                writeFile(game, old);
            if (c.linkTo != nullptr) {
                ASSERT_EQ(::symlink(c.linkTo, game.c_str()), 0);
            }
            TracedChild child([&] {
                setReplacementForTests(c.settings);
                return said(writeSavedBoardFile(game, saved));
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
            const Names left = entries(here.path());
            const std::string bytes = readFile(game);
            if (left == after && bytes == saved) {
                ++newOnes;
            } else if (left == before && bytes == (c.overABoard ? old : "<missing>")) {
                ++oldKept;
            } else {
                std::string names;
                for (const std::string& name : left)
                    names += " \"" + name + "\"";
                ADD_FAILURE() << "killed at stop " << stops << ": the folder holds" << names << ", "
                              << bytes.size() << " bytes under the name";
            }
        }
        std::cout << "[          ] " << c.name << ": killed at " << killed << " system-call stops; "
                  << oldKept << " left the old state, " << newOnes << " the new board\n";
        // The kills fall both before and after the board takes its name.
        EXPECT_GT(oldKept, 0);
        EXPECT_GT(newOnes, 0);
    }
}

// The calls of a save in the order the game makes them, with what each one's
// descriptor names: the new file is synchronised before it gets its name (a link, or the
// helper that links and renames it), and the folder after, once the name is there.
TEST(KilledSave, TheFileIsSynchronisedBeforeItsNameAndTheFolderAfter) {
    const struct {
        const char* name;
        bool overABoard;
        Names calls;
    } cases[] = {
        {"a new board", false, {"fsync file", "linkat", "fsync folder"}},
        {"over a board", true, {"fsync file", "helper", "fsync folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder here;
        const std::string game = here.filePath("game.std");
        if (c.overABoard)
            writeFile(game, board('1'));
        TracedChild child([&] { return said(writeSavedBoardFile(game, board('2'))); });
        Names calls;
        std::vector<std::string> boardAt; // what the name holds at each call
        while (child.step()) {
            const long call = child.enteringCall();
            std::string seen;
            if (call == SYS_fsync) {
                const std::string what = child.descriptorTarget(0);
                seen = what == here.path() ? "fsync folder" : "fsync file";
            } else if (call == SYS_linkat) {
                seen = "linkat";
            } else if (call == SYS_clone || call == SYS_fork || call == SYS_vfork ||
                       call == SYS_clone3) {
                seen = "helper";
            }
            if (!seen.empty()) {
                calls.push_back(seen);
                boardAt.push_back(readFile(game));
            }
        }
        EXPECT_EQ(child.finish().report, "saved");
        EXPECT_EQ(calls, c.calls);
        // Before the name is given the name shows the old state; at the folder's
        // synchronisation, the new board.
        ASSERT_EQ(boardAt.size(), 3u);
        const std::string old = c.overABoard ? board('1') : "<missing>";
        EXPECT_EQ(boardAt[0], old);
        EXPECT_EQ(boardAt[1], old);
        EXPECT_EQ(boardAt[2], board('2'));
    }
}
