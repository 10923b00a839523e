// The one place where an error raised inside a command is caught: the command ends
// there, its error is shown in the error box, and the game goes on.
#pragma once

#include <functional>

class Dialogs;

void runCommand(Dialogs& dialogs, const std::function<void()>& command);
