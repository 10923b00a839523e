// The game itself and the session bus: started with a fresh home, a stand-in dbus-launch
// first on PATH that records any call, and leaving after its first paint. With no bus
// running it starts none, on an X display (a private Xvfb, where Qt's menu bar and
// screen-reader bridge ask for the bus) and on the offscreen platform: dbus-launch is
// never called and nothing appears under ~/.dbus. With a private bus running, named by
// its address or found in the runtime folder, the game on X still connects to it: the
// bus hands out one more connection name than the test's own two.
#include "PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A private X server on the first free display, which it names on its standard output.
class PrivateX {
public:
    PrivateX() {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1024x768x24")});
        while (server_.waitForReadyRead(10000) || server_.state() == QProcess::Running) {
            display_ += server_.readAllStandardOutput();
            if (display_.endsWith('\n') || server_.state() != QProcess::Running)
                break;
        }
        display_ = display_.trimmed();
    }
    ~PrivateX() {
        server_.terminate();
        server_.waitForFinished();
    }
    PrivateX(const PrivateX&) = delete;
    PrivateX& operator=(const PrivateX&) = delete;

    // ":N", or empty when the server did not start.
    QString display() const { return display_.isEmpty() ? QString() : ":" + display_; }

private:
    QProcess server_;
    QString display_;
};

// The number in the connection name (":1.N") that the bus gives a new connection.
int nextConnectionNumber(const QByteArray& address) {
    static int made = 0;
    const QString name = QStringLiteral("probe%1").arg(++made);
    int number = -1;
    {
        const QDBusConnection probe =
            QDBusConnection::connectToBus(QString::fromUtf8(address), name);
        number = probe.baseService().section(QLatin1Char('.'), 1).toInt();
    }
    QDBusConnection::disconnectFromBus(name);
    return number;
}

} // namespace

TEST(GameAndSessionBus, NoBusStartedWhereNoneRunsAndARunningOneReached) {
    QTemporaryDir top;
    const QString root = top.path();
    for (const char* folder : {"/bin", "/runtime-empty", "/runtime-bus", "/bus"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1String(folder)));
    {
        QFile script(root + "/bin/dbus-launch");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" >> \"${0%/*}/called\"\nexit 1\n");
    }
    QFile::setPermissions(root + "/bin/dbus-launch",
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const PrivateBus atAddress(QFile::encodeName(root + "/bus/socket"));
    const PrivateBus inRuntime(QFile::encodeName(root + "/runtime-bus/bus"));
    ASSERT_TRUE(atAddress.running()) << "dbus-daemon (package dbus-daemon) is needed";
    ASSERT_TRUE(inRuntime.running());
    const PrivateX x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb (package xvfb) is needed";

    const std::optional<QByteArray> unset;
    const struct {
        const char* what;
        const char* platform;
        std::optional<QByteArray> address;
        QString runtime;
        const PrivateBus* reached; // the bus the game connects to, if any
    } cases[] = {
        {"no bus, X", "xcb", unset, root + "/runtime-empty", nullptr},
        {"no bus, no runtime folder, X", "xcb", unset, QString(), nullptr},
        {"no bus, offscreen", "offscreen", unset, root + "/runtime-empty", nullptr},
        {"bus at its address, X", "xcb", atAddress.address(), root + "/runtime-empty", &atAddress},
        {"bus in the runtime folder, X", "xcb", unset, root + "/runtime-bus", &inRuntime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        QFile::remove(root + "/bin/called");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("PATH"), root + "/bin:" + environment.value("PATH"));
        environment.insert(QStringLiteral("DISPLAY"), x.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        environment.insert(QStringLiteral("VELMOR_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(name));
        if (c.address)
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QString::fromUtf8(*c.address));
        if (!c.runtime.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtime);

        const int before = c.reached ? nextConnectionNumber(c.reached->address()) : 0;
        QProcess game;
        game.setProcessEnvironment(environment);
        game.setWorkingDirectory(home.path());
        game.start(QStringLiteral(VELMOR_GAME), {});
        ASSERT_TRUE(game.waitForFinished(60000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(root + "/bin/called"));
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/.dbus"));
        if (c.reached) {
            EXPECT_EQ(nextConnectionNumber(c.reached->address()), before + 2)
                << "the game's own connection in between";
        }
    }
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
