// What a file operation of this folder gives back: done, or failed at one step with
// the system's reason (an errno value). The program turns a failure into the player's
// message; nothing here throws, and nothing here holds a message text.
#pragma once

// The step that failed.
enum class DiskStep {
    Open,   // opening a file to read it
    Read,   // reading it
    Create, // opening or making a file to write it
    Write,  // writing it, synchronising it or giving it its name
};

struct DiskResult {
    bool done = true;
    DiskStep step = DiskStep::Write; // where it failed, when not done
    int error = 0;                   // the system's reason, when not done

    static DiskResult success() { return {}; }
    static DiskResult failure(DiskStep step, int error) { return {false, step, error}; }
};
