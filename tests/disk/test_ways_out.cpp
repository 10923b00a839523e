// The ways a save could once end other than with the old board or the new one under
// its name and nothing else, each a row of a table: a helper process that dies, stops,
// hangs, fails to rename or cannot be waited for; names as long as the file system
// allows; a new name that another program made meanwhile; a new name seen empty or half
// written. Every save runs in a forked child, so the settings it changes stay there.
#include "SavedBoardFile.h"
#include "WriteSignals.h"

#include "DiskTestKit.h"
#include "RefusedCalls.h"
#include "TracedChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace disktest;

namespace {

using Names = std::vector<std::string>;

// What the test's helper hook has the helper do at hookPoint.
enum class InHelper {
    Nothing,
    Killed,        // SIGKILL
    Stopped,       // SIGSTOP
    Hangs,         // sleeps for kHangSeconds, far past the game's ten-second bound
    RenameRefused, // the system refuses its renames from there on (EBUSY)
};
constexpr int kHangSeconds = 40;

HelperPoint hookPoint = HelperPoint::Start;
InHelper hookDoes = InHelper::Nothing;
char mustBeMissing[4096] = {}; // a name that must not exist at any point of the helper

void hang() {
    timespec end = {};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += kHangSeconds;
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {
    }
}

void hook(HelperPoint point) {
    struct stat status = {};
    if (mustBeMissing[0] != '\0' && ::lstat(mustBeMissing, &status) == 0)
        ::raise(SIGKILL); // the save then fails, and the row with it
    if (point != hookPoint)
        return;
    switch (hookDoes) {
    case InHelper::Killed:
        ::raise(SIGKILL);
        break;
    case InHelper::Stopped:
        ::raise(SIGSTOP);
        break;
    case InHelper::Hangs:
        hang();
        break;
    case InHelper::RenameRefused:
        if (!refuseRenames(EBUSY))
            ::raise(SIGKILL); // no seccomp here: the row fails with ECHILD, not EBUSY
        break;
    case InHelper::Nothing:
        break;
    }
}

} // namespace

// Ways 1 and 2: a helper that dies by a signal, stops, hangs, fails to rename, or whose
// outcome cannot be read. The save fails with the error box (a write error), the
// temporary name is gone, and the board is not written again in place: the old board
// keeps its content and its inode. A stopped helper is seen at once and killed, so the
// window does not freeze; one that hangs is killed after the game's ten-second bound.
// With SIGCHLD ignored the outcome is still read, and the board is replaced once.
TEST(WaysOut, AHelperThatDiesStopsHangsFailsOrCannotBeWaitedFor) {
    const char* lost = "write: No child processes";
    const struct {
        const char* name;
        bool unnamedFiles;
        bool overABoard;
        HelperPoint point;
        InHelper does;       // at `point`
        bool ignoreChildren; // SIGCHLD ignored in the game
        const char* outcome;
    } rows[] = {
        {"killed before its link", true, true, HelperPoint::Start, InHelper::Killed, false, lost},
        {"killed between its link and its rename", true, true, HelperPoint::BeforeNaming,
         InHelper::Killed, false, lost},
        {"stopped before its link", true, true, HelperPoint::Start, InHelper::Stopped, false, lost},
        {"stopped between its link and its rename", true, true, HelperPoint::BeforeNaming,
         InHelper::Stopped, false, lost},
        {"hangs between its link and its rename", true, true, HelperPoint::BeforeNaming,
         InHelper::Hangs, false, lost},
        {"its rename refused", true, true, HelperPoint::BeforeNaming, InHelper::RenameRefused,
         false, "write: Device or resource busy"},
        {"named temporary, killed before the rename", false, true, HelperPoint::BeforeNaming,
         InHelper::Killed, false, lost},
        {"named temporary, hangs before the rename", false, true, HelperPoint::BeforeNaming,
         InHelper::Hangs, false, lost},
        {"named temporary, its rename refused", false, true, HelperPoint::BeforeNaming,
         InHelper::RenameRefused, false, "write: Device or resource busy"},
        {"named temporary, a new board, stopped before its name", false, false,
         HelperPoint::BeforeNaming, InHelper::Stopped, false, lost},
        {"SIGCHLD ignored", true, true, HelperPoint::Start, InHelper::Nothing, true, "saved"},
        {"SIGCHLD ignored, named temporary", false, true, HelperPoint::Start, InHelper::Nothing,
         true, "saved"},
        {"SIGCHLD ignored, stopped before its link", true, true, HelperPoint::Start,
         InHelper::Stopped, true, lost},
    };
    const std::string old = board('1') + "a longer earlier save";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder here;
        const std::string game = here.filePath("game.std");
        ino_t inode = 0;
        if (row.overABoard) {
            writeFile(game, old);
            inode = statusOf(game).st_ino;
        }
        const ChildReport result = runInChild(
            [&] {
                hookPoint = row.point;
                hookDoes = row.does;
                setReplacementForTests(fileSystem(row.unnamedFiles, true, true, true, hook));
                if (row.ignoreChildren)
                    std::signal(SIGCHLD, SIG_IGN);
                const auto start = std::chrono::steady_clock::now();
                const std::string outcome = said(writeSavedBoardFile(game, board('2')));
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                return outcome + "\n" + std::to_string(took.count());
            },
            false);
        ASSERT_EQ(result.exitStatus, 0);
        const std::size_t newline = result.outcome.find('\n');
        ASSERT_NE(newline, std::string::npos);
        EXPECT_EQ(result.outcome.substr(0, newline), row.outcome);
        const bool saved = std::string(row.outcome) == "saved";
        EXPECT_EQ(readFile(game), saved ? board('2') : row.overABoard ? old : "<missing>");
        if (row.overABoard) {
            EXPECT_EQ(statusOf(game).st_ino == inode, !saved); // replaced, or left alone
        }
        EXPECT_EQ(entries(here.path()), row.overABoard || saved ? Names{"game.std"} : Names{});
        // The save ends within the game's bound for a helper that runs on, and at once
        // otherwise: a stopped helper is not left to reach that bound.
        const double seconds = std::stod(result.outcome.substr(newline + 1));
        std::cout << "[          ] " << row.name << ": the save took " << seconds << " s\n";
        if (row.does == InHelper::Hangs) {
            EXPECT_GE(seconds, 10.0);
            EXPECT_LT(seconds, 30.0);
        } else {
            EXPECT_LT(seconds, 3.0);
        }
    }
}

// Way 1, at start-up: the game sets SIGCHLD back to its default, beside the write
// signals, whatever its parent left it.
TEST(WaysOut, StartUpSetsTheSignalsASaveDependsOn) {
    const ChildReport result = runInChild(
        [] {
            std::signal(SIGCHLD, SIG_IGN);
            std::signal(SIGXFSZ, SIG_DFL);
            std::signal(SIGPIPE, SIG_DFL);
            setSignalsForSaving();
            std::string dispositions;
            for (const int signal : {SIGCHLD, SIGXFSZ, SIGPIPE}) {
                struct sigaction now = {};
                ::sigaction(signal, nullptr, &now);
                dispositions += now.sa_handler == SIG_DFL   ? "default "
                                : now.sa_handler == SIG_IGN ? "ignored "
                                                            : "caught ";
            }
            return dispositions;
        },
        false);
    EXPECT_EQ(result.outcome, "default ignored ignored ");
}

// Way 3: a board whose name is as long as the file system allows is still replaced
// whole, by the unnamed file and by the named temporary alike.
TEST(WaysOut, LongNamesKeepTheWholeFileReplacement) {
    const struct {
        std::size_t length;
        bool unnamedFiles;
    } rows[] = {{248, true}, {249, true}, {255, true}, {248, false}, {249, false}, {255, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.length) + (row.unnamedFiles ? " bytes" : " bytes, named"));
        TemporaryFolder here;
        const std::string name = std::string(row.length - 4, 'n') + ".std";
        const std::string game = here.filePath(name);
        writeFile(game, board('1'));
        const ino_t inode = statusOf(game).st_ino;
        const ChildReport result = runInChild(
            [&] {
                setReplacementForTests(fileSystem(row.unnamedFiles));
                return said(writeSavedBoardFile(game, board('2')));
            },
            false);
        EXPECT_EQ(result.outcome, "saved");
        EXPECT_EQ(readFile(game), board('2'));
        EXPECT_NE(statusOf(game).st_ino, inode); // a new file took the name
        EXPECT_EQ(entries(here.path()), Names{name});
    }
}

// Way 4: a new name is given only where no file has it. A file that appeared under the
// name after the game looked is never taken over, on every path; where the file system
// has neither a rename that never replaces nor links, the new name is refused.
TEST(WaysOut, ANewNameNeverTakesOverAFileThatAppeared) {
    const struct {
        const char* name;
        bool unnamedFiles;
        bool renameNoReplace;
        bool links;
        bool appeared; // a file has the name already
        const char* outcome;
    } rows[] = {
        {"unnamed file, one link", true, true, true, true, "create: File exists"},
        {"named temporary, a rename that never replaces", false, true, true, true,
         "create: File exists"},
        {"named temporary, a link", false, false, true, true, "create: File exists"},
        {"named temporary, neither", false, false, false, true, "create: Operation not supported"},
        {"named temporary, neither, nothing there", false, false, false, false,
         "create: Operation not supported"},
        {"named temporary, a link, nothing there", false, false, true, false, "saved"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder here;
        const std::string game = here.filePath("game.std");
        if (row.appeared)
            writeFile(game, board('1'));
        const ChildReport result = runInChild(
            [&] {
                setReplacementForTests(
                    fileSystem(row.unnamedFiles, true, row.renameNoReplace, row.links));
                const int folder = ::open(here.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                const Replacement made = replaceInFolder(folder, "game.std", board('2'), nullptr);
                ::close(folder);
                return made.outcome == Replacement::Outcome::Failed ? said(made.failure)
                       : made.outcome == Replacement::Outcome::Done ? std::string("saved")
                                                                    : std::string("in place");
            },
            false);
        EXPECT_EQ(result.outcome, row.outcome);
        const bool saved = std::string(row.outcome) == "saved";
        EXPECT_EQ(readFile(game), row.appeared ? board('1') : saved ? board('2') : "<missing>");
        EXPECT_EQ(entries(here.path()), row.appeared || saved ? Names{"game.std"} : Names{});
    }
}

// Way 5: a new name is never seen empty or half written, whichever way makes it. The
// save is stopped at every system call it makes, and at each of the helper's points,
// and the name is then missing or holds the whole new board.
TEST(WaysOut, ANewNameIsNeverSeenEmptyOrHalfWritten) {
    const ReplacementTestSettings named = fileSystem(false);
    const struct {
        const char* name;
        ReplacementTestSettings settings;
        const char* linkTo; // the name saved to is a link to this one, not made yet
    } rows[] = {
        {"unnamed file", {}, nullptr},
        {"named temporary, a rename that never replaces", named, nullptr},
        {"named temporary, a link", fileSystem(false, true, false), nullptr},
        {"without /proc", fileSystem(true, false), nullptr},
        {"through a link to a board not made yet", {}, "target.std"},
        {"through a link, named temporary", named, "target.std"},
    };
    const std::string saved = board('2');
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder here;
        const std::string chosen = here.filePath("game.std");
        const std::string made = row.linkTo != nullptr ? here.filePath(row.linkTo) : chosen;
        if (row.linkTo != nullptr) {
            ASSERT_EQ(::symlink(row.linkTo, chosen.c_str()), 0);
        }
        TracedChild child([&] {
            ReplacementTestSettings settings = row.settings;
            settings.helperStop = hook;
            std::strncpy(mustBeMissing, made.c_str(), sizeof mustBeMissing - 1);
            setReplacementForTests(settings);
            return said(writeSavedBoardFile(chosen, saved));
        });
        int stops = 0;
        while (child.step()) {
            ++stops;
            const std::string seen = readFile(made);
            if (seen != "<missing>" && seen != saved) {
                ADD_FAILURE() << "at stop " << stops << " the name holds " << seen.size()
                              << " bytes";
                break;
            }
        }
        EXPECT_EQ(child.finish().report, "saved");
        EXPECT_EQ(readFile(made), saved);
        EXPECT_GT(stops, 0);
    }
}
