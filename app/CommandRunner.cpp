// Runs one command and shows an error it raises in the error box (CommandRunner.h).
#include "CommandRunner.h"

#include "Dialogs.h"

#include <QString>

#include <exception>

void runCommand(Dialogs& dialogs, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        dialogs.showError(QString::fromUtf8(error.what()));
    }
}
