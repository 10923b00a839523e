// A private session bus for the suites: a dbus-daemon of the session kind listening at
// a socket of the test's choosing, started with the object and ended with it. Needs the
// dbus-daemon program (Debian package dbus-daemon).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// A private session bus daemon listening at `socket`, ended with the object.
class PrivateBus {
public:
    explicit PrivateBus(const QByteArray& socket) : socket_(socket) {
        const QByteArray address = "--address=unix:path=" + socket;
        const char* argv[] = {"dbus-daemon", "--session",         "--nofork",
                              "--nopidfile", address.constData(), nullptr};
        // Its notes (an account that may not raise its file limit) stay out of the log.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
        for (int waited = 0; pid_ > 0 && waited < 500 && !QFile::exists(path()); ++waited)
            QThread::msleep(10);
    }
    ~PrivateBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return pid_ > 0 && QFile::exists(path()); }
    QByteArray address() const { return "unix:path=" + socket_; }

private:
    QString path() const { return QFile::decodeName(socket_); }
    QByteArray socket_;
    pid_t pid_ = -1;
};
