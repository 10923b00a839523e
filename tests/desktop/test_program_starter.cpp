// Programs the game starts (the web browser) start as from the desktop: every signal at
// its default and none blocked, whatever the game ignored or blocked for itself, in a
// session of their own, with each argument as it is, with the session-bus address the
// game was started with, and collected once they end. Each case runs in a child process
// that sets the game up first (its signals, its start-up guard of the session bus); a
// stand-in browser records what it was started with.
#include "ProgramStarter.h"
#include "RealDesktop.h"
#include "SessionBus.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A stand-in browser named xdg-open: a shell script that writes its arguments, its
// process and session ids, its ignored and blocked signal sets and its session-bus
// address ("=" and the value, "-" when unset) beside itself, then "done" last. A shell
// keeps the signals it was started with as they were.
class StandInBrowser {
public:
    StandInBrowser() {
        QFile script(path());
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(R"(#!/bin/sh
here=${0%/*}
printf '%s\n' "$@" > "$here/arguments"
read -r stat < /proc/$$/stat
set -- $stat
echo "$$ $6" > "$here/session"
while read -r line; do
    case $line in SigIgn:* | SigBlk:*) echo "$line" ;; esac
done < /proc/$$/status > "$here/signals"
echo "${DBUS_SESSION_BUS_ADDRESS+=}${DBUS_SESSION_BUS_ADDRESS--}" > "$here/address"
: > "$here/done"
)");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }

    QString folder() const { return dir_.path(); }
    QString path() const { return dir_.filePath(QStringLiteral("xdg-open")); }
    std::string recorded(const char* name) const {
        QFile in(dir_.filePath(QString::fromLatin1(name)));
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : "<missing>";
    }

private:
    QTemporaryDir dir_;
};

// What the child reports through its exit status.
enum ChildResult { Collected = 0, NeverDone = 2, LeftAsZombie = 3, NoPid = 4 };

// In a child: sets the game up, starts the stand-in through `start`, waits for it to
// finish and then for its process to be collected.
int inChild(const StandInBrowser& browser, const std::function<void()>& setUp,
            const std::function<void()>& start) {
    const pid_t child = ::fork();
    if (child == 0) {
        setUp();
        start();
        const QString done = browser.folder() + QStringLiteral("/done");
        int waited = 0;
        for (; waited < 1000 && !QFile::exists(done); ++waited)
            QThread::msleep(10);
        if (!QFile::exists(done))
            ::_exit(NeverDone);
        const pid_t started = std::atoi(browser.recorded("session").c_str());
        if (started <= 0)
            ::_exit(NoPid);
        // A finished child that nobody collects stays a zombie, which kill() still finds.
        for (waited = 0; waited < 500 && ::kill(started, 0) == 0; ++waited)
            QThread::msleep(10);
        ::_exit(::kill(started, 0) == 0 ? LeftAsZombie : Collected);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ignore(int number) {
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

void block(std::initializer_list<int> numbers) {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : numbers)
        sigaddset(&set, number);
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void handled(int) {}

} // namespace

TEST(ProgramStarter, TheProgramStartsWithDefaultSignalsInASessionOfItsOwn) {
    const QString address = QStringLiteral("https://velmor.games/?a=1&b=$(touch x);c `id` 'd\"");
    const struct {
        const char* what;
        std::function<void()> setSignals;
        bool throughTheDesktop; // QtDesktop::openUrl with the stand-in first on PATH
    } cases[] = {
        {"the game's write signals ignored", [] { ignore(SIGXFSZ), ignore(SIGPIPE); }, false},
        {"write signals ignored, through the desktop", [] { ignore(SIGXFSZ), ignore(SIGPIPE); },
         true},
        {"more ignored, some blocked, one handled",
         [] {
             ignore(SIGXFSZ), ignore(SIGPIPE), ignore(SIGHUP), ignore(SIGINT);
             block({SIGUSR1, SIGTERM, SIGALRM, SIGRTMIN});
             std::signal(SIGUSR2, handled);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StandInBrowser browser;
        const int result = inChild(browser, c.setSignals, [&] {
            if (c.throughTheDesktop) {
                ::setenv("PATH", QFile::encodeName(browser.folder() + ":" + qgetenv("PATH")), 1);
                RealDesktop().openUrl(address);
            } else {
                startProgram(QFile::encodeName(browser.path()), {address.toUtf8()});
            }
        });
        EXPECT_EQ(result, Collected);
        EXPECT_EQ(browser.recorded("signals"),
                  "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
        EXPECT_EQ(browser.recorded("arguments"), address.toStdString() + "\n");
        const QList<QByteArray> ids =
            QByteArray::fromStdString(browser.recorded("session")).trimmed().split(' ');
        ASSERT_EQ(ids.size(), 2);
        EXPECT_EQ(ids[0], ids[1]) << "its own session";
    }
}

// Where no session bus runs, the start-up guard points the game's own D-Bus requests
// at an address that connects nowhere (SessionBus.h). The guard is the game's alone: a
// program it starts gets the address the game was started with, unset when it was
// unset, and so finds the desktop's bus, or starts one, as from the desktop.
TEST(ProgramStarter, TheProgramGetsTheSessionBusAddressTheGameWasStartedWith) {
    const QTemporaryDir noBus; // the runtime folder, without a bus
    const std::optional<QByteArray> unset;
    const std::string guarded = std::string("=") + sessionbus::kNoBusAddress;
    const struct {
        const char* what;
        std::optional<QByteArray> address; // as the game was started
        std::string game;                  // the game's own after start-up, as recorded
        std::string program;               // the started program's
    } cases[] = {
        {"no address", unset, guarded, "-"},
        {"an empty address", "", guarded, "="},
        {"a bus's address", "unix:path=/run/velmor-bus", "=unix:path=/run/velmor-bus",
         "=unix:path=/run/velmor-bus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StandInBrowser browser;
        const int result = inChild(
            browser,
            [&] {
                if (c.address)
                    ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address->constData(), 1);
                else
                    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
                ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(noBus.path()).constData(), 1);
                sessionbus::keepFromStartingOne();
                ::setenv("PATH", QFile::encodeName(browser.folder() + ":" + qgetenv("PATH")), 1);
            },
            [&] {
                QFile game(browser.folder() + QStringLiteral("/game"));
                const char* address = ::getenv("DBUS_SESSION_BUS_ADDRESS");
                if (game.open(QIODevice::WriteOnly))
                    game.write(address ? QByteArray("=") + address + "\n" : QByteArray("-\n"));
                game.close();
                RealDesktop().openUrl(QStringLiteral("https://velmor.games/"));
            });
        EXPECT_EQ(result, Collected);
        EXPECT_EQ(browser.recorded("game"), c.game + "\n");
        EXPECT_EQ(browser.recorded("address"), c.program + "\n");
    }
}

TEST(ProgramStarter, AProgramThatCannotStartIsReportedAndLeavesNothing) {
    QTemporaryDir empty;
    EXPECT_EQ(startProgram(QFile::encodeName(empty.filePath("missing")), {}), -1);
    EXPECT_EQ(startProgram(QFile::encodeName(empty.path()), {}), -1); // a folder
    EXPECT_EQ(startProgram("", {}), -1);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1); // no child, finished or not
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
