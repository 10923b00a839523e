// A forked child for the suites that need one: it runs a piece of work, first as an
// unprivileged player when asked (nobody when the suites run as root, which ignores
// permissions; else the user running them), and reports what the work returns through a
// pipe. Standard C++ and POSIX.
#pragma once

#include <cerrno>
#include <functional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace forkedchild {

// The player who saves in the permission cases: nobody when the tests run as root
// (root ignores permissions), else the user running them.
struct Player {
    uid_t uid;
    gid_t gid;
};

inline Player player() {
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? Player{nobody->pw_uid, nobody->pw_gid} : Player{65534, 65534};
}

struct ChildReport {
    int exitStatus = -1;
    std::string identity; // "player" once the child has dropped every privilege
    std::string outcome;  // what `work` returned
};

// Runs `work` in a forked child, which first becomes the player (with no supplementary
// groups) when `asPlayer` is set and this process is root, and reports what it returns
// through a pipe.
inline ChildReport runInChild(const std::function<std::string()>& work, bool asPlayer = true) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const Player who = player();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (asPlayer && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0))
            ::_exit(2);
        std::string report = ::geteuid() == 0 || ::getuid() == 0 ? "root\n" : "player\n";
        report += work();
        const bool sent = ::write(channel[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    std::string report;
    char piece[512];
    for (;;) {
        const ssize_t count = ::read(channel[0], piece, sizeof piece);
        if (count > 0)
            report.append(piece, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    ChildReport result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    const std::size_t newline = report.find('\n');
    if (newline != std::string::npos) {
        result.identity = report.substr(0, newline);
        result.outcome = report.substr(newline + 1);
    }
    return result;
}

} // namespace forkedchild
