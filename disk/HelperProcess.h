// A short-lived helper process for the one step of a save that must not stop half way:
// giving a finished file its name. A kill of the game cannot stop the helper, and a
// signal sent to the game's whole process group (an interrupt, a hang-up) reaches it
// blocked. The job it runs gets everything it needs prepared before the fork and makes
// system calls only: no allocation, no lock, nothing of the game's state, so it works
// in the child of a program with threads on any C library.
//
// The job tells its progress and outcome through a pipe, so they can be read even when
// the helper cannot be waited for (SIGCHLD ignored). The game waits for it without
// blocking: a helper that stops (SIGSTOP) or is still running after ten seconds is
// killed and reaped, and the caller then looks at the folder itself.
#pragma once

#include <sys/types.h>

// What a job tells the game. A job writes any number of these; the last one with
// `finished` set is its outcome.
struct HelperMessage {
    bool finished = false; // else: a progress note
    int outcome = 0;       // the job's own code, when finished
    int error = 0;         // errno, when the outcome is a failure
    int index = -1;        // a progress note: which prepared name the job made
    dev_t device = 0;      // and the file it made under it
    ino_t inode = 0;
};

// The helper's end of the pipe.
class HelperChannel {
public:
    explicit HelperChannel(int fd) : fd_(fd) {}
    void tell(const HelperMessage& message) const;

private:
    int fd_;
};

// A job and its prepared data. Runs in the helper; returns after telling its outcome.
using HelperJob = void (*)(const void* plan, const HelperChannel& channel);

struct HelperReport {
    bool finished = false; // the job told its outcome; else it was killed, stopped or lost
    HelperMessage outcome; // when finished
    HelperMessage made;    // the last progress note (index -1: none)
};

// Runs `job` with `plan` in a helper process and gives what it told. Where no process
// can be made, runs it here.
HelperReport runInHelper(HelperJob job, const void* plan);
