// A forked child process that this test process traces system call by system call:
// the child stops before its work, and the test lets it run to the next stop at the
// entry or exit of a system call, looks at which call it is, and can kill it there or
// let it finish. The child reports a text through a pipe and ends with _exit, so that
// nothing of the test process (no atexit handler, no leak check) runs in it.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

// How a child process ended, and what it reported.
struct ChildEnd {
    bool exited = false; // by _exit, with `code`
    int code = -1;
    int signal = 0; // the signal that ended it, when it did not exit
    std::string report;
};

class TracedChild {
public:
    // Forks; the child runs `work` once the test lets it go and reports what it returns.
    explicit TracedChild(const std::function<std::string()>& work) {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(channel[0]);
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || ::raise(SIGSTOP) != 0)
                ::_exit(120);
            const std::string report = work();
            const bool sent = ::write(channel[1], report.data(), report.size()) ==
                              static_cast<ssize_t>(report.size());
            ::_exit(sent ? 0 : 121);
        }
        ::close(channel[1]);
        report_ = channel[0];
        int status = 0;
        if (pid_ > 0 && wait(status) && WIFSTOPPED(status))
            ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        else
            ADD_FAILURE() << "the traced child did not stop before its work";
    }
    ~TracedChild() {
        if (!done_)
            kill();
        if (report_ >= 0)
            ::close(report_);
    }
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    // Runs the child to its next system-call stop; false when it ended instead. A
    // signal the child receives on the way is passed on to it.
    bool step() {
        int signal = 0;
        while (!done_) {
            int status = 0;
            if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, signal) != 0 || !wait(status))
                return false;
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                ended(status);
                return false;
            }
            if (WSTOPSIG(status) == (SIGTRAP | 0x80))
                return true;
            signal = WSTOPSIG(status);
        }
        return false;
    }

    // The number of the system call the child stopped at the entry of, or -1 at an exit.
    long enteringCall() const {
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY)
            return -1;
        return static_cast<long>(info.entry.nr);
    }

    // At the entry of a system call: what the descriptor in its argument `index` names,
    // as the child's /proc entry for it reads ("" when it cannot be read).
    std::string descriptorTarget(int index) const {
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY)
            return {};
        const std::string entry = "/proc/" + std::to_string(pid_) + "/fd/" +
                                  std::to_string(static_cast<long>(info.entry.args[index]));
        char target[4096];
        const ssize_t length = ::readlink(entry.c_str(), target, sizeof target);
        return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
    }

    // Kills the child where it stands.
    ChildEnd kill() {
        if (!done_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            if (wait(status))
                ended(status);
        }
        return end();
    }

    // Lets the child run to its end untraced.
    ChildEnd finish() {
        int signal = 0;
        while (!done_) {
            int status = 0;
            if (::ptrace(PTRACE_CONT, pid_, nullptr, signal) != 0 || !wait(status))
                break;
            if (WIFEXITED(status) || WIFSIGNALED(status))
                ended(status);
            else
                signal = WSTOPSIG(status);
        }
        return end();
    }

private:
    pid_t pid_ = -1;
    int report_ = -1;
    bool done_ = false;
    ChildEnd end_;

    bool wait(int& status) const {
        while (::waitpid(pid_, &status, __WALL) < 0) {
            if (errno != EINTR)
                return false;
        }
        return true;
    }
    void ended(int status) {
        done_ = true;
        end_.exited = WIFEXITED(status);
        end_.code = end_.exited ? WEXITSTATUS(status) : -1;
        end_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    ChildEnd end() {
        char piece[512];
        ssize_t count = 0;
        while (report_ >= 0 && (count = ::read(report_, piece, sizeof piece)) != 0) {
            if (count > 0)
                end_.report.append(piece, static_cast<std::size_t>(count));
            else if (errno != EINTR)
                break;
        }
        return end_;
    }
};

// Makes this process the reaper of its orphaned descendants: what a killed child left
// running comes to this process when it ends.
inline void adoptOrphans() {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

// Waits until every child and adopted orphan of this process has ended.
inline void reapOrphans() {
    int status = 0;
    while (::waitpid(-1, &status, __WALL) > 0 || errno == EINTR) {
    }
}
