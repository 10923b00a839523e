// The signals that saving depends on (WriteSignals.h).
#include "WriteSignals.h"

#include <csignal>

void setSignalsForSaving() {
    // The empty initialiser leaves sa_flags zero, so both actions are installed without extra
    // flags.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigaction(SIGPIPE, &ignore, nullptr);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // An ignored SIGCHLD makes the kernel reap children itself, leaving waitpid no status to
    // collect.
    sigaction(SIGCHLD, &standard, nullptr);
}
