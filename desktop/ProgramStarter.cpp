// Starting a program with default signals, detached from the game (ProgramStarter.h).
#include "ProgramStarter.h"

#include "SessionBus.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Signal attributes for the new program: every signal back to its default action and
// an empty blocked set, set in the child before the program starts.
class DefaultSignals {
public:
    DefaultSignals() {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        if (!ok_)
            return;
        // Every signal, set by hand: sigfillset() leaves out the C library's two
        // internal real-time signals, which the child would then start with ignored.
        sigset_t every, none;
        std::memset(&every, 0xff, sizeof every);
        sigemptyset(&none);
        ok_ =
            posix_spawnattr_setsigdefault(&attributes_, &every) == 0 &&
            posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
            posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                       POSIX_SPAWN_SETSID) == 0;
    }
    ~DefaultSignals() { posix_spawnattr_destroy(&attributes_); }
    DefaultSignals(const DefaultSignals&) = delete;
    DefaultSignals& operator=(const DefaultSignals&) = delete;

    const posix_spawnattr_t* get() const { return ok_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

} // namespace

pid_t startProgram(const QByteArray& program, const QByteArrayList& arguments) {
    if (program.isEmpty())
        return -1;
    QByteArrayList words{program};
    words += arguments;
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The environment too is made here, before the new process exists: the game's own,
    // without the start-up guard of the session bus (SessionBus.h).
    QByteArrayList variables = sessionbus::environmentForPrograms(environ);
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const DefaultSignals attributes;
    if (attributes.get() == nullptr)
        return -1;
    pid_t started = -1;
    if (posix_spawnp(&started, argv[0], nullptr, attributes.get(), argv.data(), envp.data()) != 0)
        return -1;
    try {
        std::thread([started] {
            while (::waitpid(started, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a process limit): the program runs all the same, and
        // its exit is collected when the game ends.
    }
    return started;
}
