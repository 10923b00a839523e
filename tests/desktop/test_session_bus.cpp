// The session bus at start-up: the decision over the environment (an address set, this
// account's bus socket in the runtime folder, another account's, neither), and, in
// child processes with the D-Bus library itself, that with no bus running Qt's request
// for one starts none (a stand-in dbus-launch first on PATH records any call, with
// $DISPLAY set so that the library would try), while a running bus, named by its
// address or found in the runtime folder, is still reached.
#include "ForkedChild.h"
#include "PrivateBus.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const std::optional<QByteArray> unset;

// A listening Unix socket at `path`, as a bus leaves in the runtime folder.
int listenAt(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(SessionBus, AnAddressIsNamedOnlyWhenNoBusRuns) {
    QTemporaryDir withSocket, withFile, empty;
    const QByteArray socketFolder = QFile::encodeName(withSocket.path());
    const int listening = listenAt(socketFolder + "/bus");
    ASSERT_GE(listening, 0);
    QFile file(withFile.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::optional<QByteArray> none = sessionbus::kNoBusAddress;
    const struct {
        const char* what;
        std::optional<QByteArray> address;
        std::optional<QByteArray> runtimeFolder;
        std::optional<QByteArray> expected;
    } cases[] = {
        {"address set", "unix:path=/run/user/1000/bus", unset, unset},
        {"address set, runtime folder without a bus", "unix:path=/tmp/b",
         QFile::encodeName(empty.path()), unset},
        {"address set, socket present", "tcp:host=localhost,port=1", socketFolder, unset},
        {"socket present", unset, socketFolder, unset},
        {"socket present, empty address", "", socketFolder, unset},
        {"runtime folder without a bus", unset, QFile::encodeName(empty.path()), none},
        {"a file named bus, not a socket", unset, QFile::encodeName(withFile.path()), none},
        {"no runtime folder", unset, unset, none},
        {"empty address, no runtime folder", "", unset, none},
        {"runtime folder relative", unset, "relative", none},
        {"runtime folder empty", unset, "", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sessionbus::addressToSet(c.address, c.runtimeFolder), c.expected) << c.what;
    ::close(listening);
}

// A socket of another account in the runtime folder is no bus of this player's, even
// one open to everyone: the guard names the address that connects nowhere. Root's game
// is shown the player's socket (nobody's), the player's game root's; the player's own
// socket, in the same kind of folder, is a running bus.
TEST(SessionBus, ASocketOfAnotherAccountIsNoRunningBus) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a socket of another account needs root to make";
    const forkedchild::Player player = forkedchild::player();
    const std::optional<QByteArray> none = sessionbus::kNoBusAddress;
    const struct {
        const char* what;
        bool playersSocket; // else root's
        bool asPlayer;      // the guard runs as the player, else as root
        std::optional<QByteArray> expected;
    } cases[] = {
        {"the player's socket, root's game", true, false, none},
        {"root's socket, the player's game", false, true, none},
        {"the player's own socket", true, true, unset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir runtime;
        const QByteArray folder = QFile::encodeName(runtime.path());
        const QByteArray socket = folder + "/bus";
        const int listening = listenAt(socket);
        ASSERT_GE(listening, 0);
        // Open to everyone, so that no permission stands in for the owner.
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
        ASSERT_EQ(::chmod(socket.constData(), 0777), 0);
        if (c.playersSocket) {
            ASSERT_EQ(::chown(socket.constData(), player.uid, player.gid), 0);
        }
        const forkedchild::ChildReport report = forkedchild::runInChild(
            [&] {
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
                ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
                sessionbus::keepFromStartingOne();
                const char* address = ::getenv("DBUS_SESSION_BUS_ADDRESS");
                return address ? "=" + std::string(address) : std::string("-");
            },
            c.asPlayer);
        ::close(listening);
        ASSERT_EQ(report.identity, c.asPlayer ? "player" : "root");
        EXPECT_EQ(report.outcome, c.expected ? "=" + c.expected->toStdString() : "-");
    }
}

namespace {

// What a child saw: whether Qt reached a session bus, the error when not, and the
// address in its environment after start-up.
struct Seen {
    bool connected = false;
    QString error;
    std::optional<QByteArray> address;
};

// Runs a child with the given environment changes that applies the start-up decision
// (or not), makes the application object and asks Qt for the session bus.
Seen inChild(const std::function<void()>& environment, bool decide) {
    const forkedchild::ChildReport report = forkedchild::runInChild(
        [&] {
            environment();
            if (decide)
                sessionbus::keepFromStartingOne();
            int argc = 1;
            char name[] = "velmor";
            char* argv[] = {name, nullptr};
            QCoreApplication application(argc, argv);
            const QDBusConnection bus = QDBusConnection::sessionBus();
            const char* address = ::getenv("DBUS_SESSION_BUS_ADDRESS");
            const QByteArray text = QByteArray(bus.isConnected() ? "1" : "0") + '\n' +
                                    (address ? QByteArray("=") + address : QByteArray("-")) + '\n' +
                                    bus.lastError().message().toUtf8();
            return text.toStdString();
        },
        false);
    const QByteArray text = QByteArray::fromStdString(report.outcome);
    const QList<QByteArray> lines = text.split('\n');
    Seen seen;
    if (lines.size() < 3)
        return seen;
    seen.connected = lines[0] == "1";
    if (lines[1].startsWith('='))
        seen.address = lines[1].mid(1);
    seen.error = QString::fromUtf8(text.mid(lines[0].size() + lines[1].size() + 2));
    return seen;
}

} // namespace

TEST(SessionBus, WithNoBusRunningNoneIsStartedAndARunningOneIsReached) {
    QTemporaryDir top;
    const QByteArray root = QFile::encodeName(top.path());
    for (const char* folder : {"/bin", "/home", "/runtime-empty", "/runtime-bus", "/bus"})
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(root + folder)));
    // The stand-in dbus-launch: records the call and fails, as one without X would.
    const QString launcher = QFile::decodeName(root + "/bin/dbus-launch");
    {
        QFile script(launcher);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" >> \"${0%/*}/called\"\nexit 1\n");
    }
    QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray called = root + "/bin/called";
    const PrivateBus atAddress(root + "/bus/socket");
    const PrivateBus inRuntime(root + "/runtime-bus/bus");
    ASSERT_TRUE(atAddress.running()) << "dbus-daemon (package dbus-daemon) is needed";
    ASSERT_TRUE(inRuntime.running());

    const auto environment = [&](std::optional<QByteArray> address,
                                 std::optional<QByteArray> runtime) {
        return [=] {
            ::setenv("HOME", root + "/home", 1);
            ::setenv("PATH", root + "/bin:" + qgetenv("PATH"), 1);
            ::setenv("DISPLAY", ":79", 1);
            for (const auto& [name, value] : {std::pair{"DBUS_SESSION_BUS_ADDRESS", address},
                                              std::pair{"XDG_RUNTIME_DIR", runtime}})
                value ? ::setenv(name, value->constData(), 1) : ::unsetenv(name);
        };
    };
    const QByteArray emptyRuntime = root + "/runtime-empty";
    const struct {
        const char* what;
        std::function<void()> environment;
        bool decide;
        bool connected;
        std::optional<QByteArray> address;
        bool launched;
    } cases[] = {
        {"no bus", environment(unset, emptyRuntime), true, false,
         QByteArray(sessionbus::kNoBusAddress), false},
        {"no bus, no runtime folder", environment(unset, unset), true, false,
         QByteArray(sessionbus::kNoBusAddress), false},
        {"no bus, without the decision: the library starts one", environment(unset, emptyRuntime),
         false, false, unset, true},
        {"bus at its address", environment(atAddress.address(), emptyRuntime), true, true,
         atAddress.address(), false},
        {"bus in the runtime folder", environment(unset, root + "/runtime-bus"), true, true, unset,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QFile::decodeName(called));
        const Seen seen = inChild(c.environment, c.decide);
        EXPECT_EQ(seen.connected, c.connected) << seen.error.toStdString();
        EXPECT_EQ(seen.address, c.address);
        EXPECT_EQ(QFile::exists(QFile::decodeName(called)), c.launched);
        if (!c.connected && !c.launched) {
            EXPECT_FALSE(seen.error.contains(QStringLiteral("launch"), Qt::CaseInsensitive))
                << seen.error.toStdString();
        }
        EXPECT_FALSE(QFile::exists(QFile::decodeName(root + "/home/.dbus")));
    }
}
