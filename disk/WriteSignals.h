// The signals that a write to a file or a pipe can raise. By default SIGXFSZ (a write
// past the file-size limit) and SIGPIPE (a write to a pipe whose reader has gone) end
// the program on the spot; ignored, the write fails instead with EFBIG or EPIPE, which
// a save reports in the error box while the game goes on.
#pragma once

// Sets SIGXFSZ and SIGPIPE to be ignored for the whole program. Called once at
// start-up, before anything can write.
void ignoreWriteSignals();
