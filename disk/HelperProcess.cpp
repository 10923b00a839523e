// The helper process of a save (HelperProcess.h): forked with every signal blocked,
// waited for without ever blocking on it.
#include "HelperProcess.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long the game waits for a helper that runs on: far longer than a link and a
// rename, or than writing and synchronising a board on a slow disk.
constexpr long kLongestWaitNanoseconds = 10'000'000'000L;

long nanosecondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1'000'000'000L + (now.tv_nsec - start.tv_nsec);
}

// Reaps the helper after it was killed. Where SIGCHLD is ignored the system reaps it
// itself and the wait ends with ECHILD once it has gone.
void reapKilled(pid_t helper) {
    int status = 0;
    while (::waitpid(helper, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits until the helper has ended; one that stops or outlasts the limit is killed.
void waitForHelper(pid_t helper) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long pause = 50'000; // nanoseconds, doubled up to 10 ms
    for (;;) {
        int status = 0;
        const pid_t got = ::waitpid(helper, &status, WNOHANG | WUNTRACED);
        if (got == helper && WIFSTOPPED(status)) {
            ::kill(helper, SIGKILL);
            reapKilled(helper);
            return;
        }
        if (got == helper || (got < 0 && errno != EINTR))
            return; // ended; ECHILD: reaped by the system, SIGCHLD being ignored
        if (nanosecondsSince(start) > kLongestWaitNanoseconds) {
            ::kill(helper, SIGKILL);
            reapKilled(helper);
            return;
        }
        const timespec sleep{0, pause};
        ::nanosleep(&sleep, nullptr);
        pause = pause < 10'000'000 ? pause * 2 : pause;
    }
}

HelperReport readMessages(int fd) {
    HelperReport report;
    HelperMessage message;
    for (;;) {
        const ssize_t count = ::read(fd, &message, sizeof message);
        if (count == static_cast<ssize_t>(sizeof message)) {
            if (message.finished) {
                report.finished = true;
                report.outcome = message;
            } else {
                report.made = message;
            }
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return report; // the end of the messages, or one cut short
        }
    }
}

} // namespace

void HelperChannel::tell(const HelperMessage& message) const {
    // Far below PIPE_BUF, so written whole or not at all.
    while (::write(fd_, &message, sizeof message) < 0 && errno == EINTR) {
    }
}

HelperReport runInHelper(HelperJob job, const void* plan) {
    int channel[2];
    // Neither end blocks: the messages are few and small, and the game reads them only
    // once the helper has gone.
    if (::pipe2(channel, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::close(channel[0]);
        job(plan, HelperChannel(channel[1]));
        ::_exit(0);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (helper < 0) // no process can be made: the job runs here
        job(plan, HelperChannel(channel[1]));
    ::close(channel[1]);
    if (helper > 0)
        waitForHelper(helper);
    const HelperReport report = readMessages(channel[0]);
    ::close(channel[0]);
    return report;
}
