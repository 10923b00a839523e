// Runs one command and shows an error it raises in the error box (CommandRunner.h).
#include "CommandRunner.h"

#include "ConvertError.h"
#include "Desktop.h"

#include <QString>

#include <exception>

void runCommand(Desktop& desktop, const std::function<void()>& command) {
    try {
        command();
    } catch (const EConvertError& error) {
        // The failing text comes from a single-byte file or puzzle line: show every
        // byte of it as it is, a NUL or a byte above 127 included.
        const std::string message = error.message();
        desktop.showError(
            QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())));
    } catch (const std::exception& error) {
        desktop.showError(QString::fromUtf8(error.what()));
    }
}
