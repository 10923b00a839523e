// The one place where an error raised inside a command is caught: the command ends
// there, its error is shown in the error box, and the game goes on.
#pragma once

#include <functional>

class Desktop;

void runCommand(Desktop& desktop, const std::function<void()>& command);
