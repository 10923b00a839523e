// The signals that saving a file depends on. By default SIGXFSZ (a write past the
// file-size limit) and SIGPIPE (a write to a pipe whose reader has gone) end the
// program on the spot; ignored, the write fails instead with EFBIG or EPIPE, which a
// save reports in the error box while the game goes on. SIGCHLD must be at its
// default, not ignored as a parent may have left it, so that the save can wait for its
// helper process (HelperProcess.h) and read how it ended.
#pragma once

// Sets SIGXFSZ and SIGPIPE to be ignored and SIGCHLD to its default, for the whole
// program. Called once at start-up, before anything can write.
void setSignalsForSaving();
