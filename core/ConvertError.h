// The error raised when a text that should hold an integer does not: a bad character
// in a puzzle line or a saved board. Its message is the one the player sees in the
// error box: "'<text>' is not a valid integer value".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text)
        : std::runtime_error(messageFor(text)), text_(text) {}

    // The text that failed to convert (empty for a missing character).
    const std::string& text() const { return text_; }

    // The whole message. Unlike what(), it does not end at a NUL byte that the failing
    // text may hold.
    std::string message() const { return messageFor(text_); }

private:
    // Built by appending: GCC 12 at -O3 wrongly reports an overlapping copy
    // (-Wrestrict) when the text is put behind a leading literal with operator+.
    static std::string messageFor(std::string_view text) {
        std::string message = "'";
        message.append(text).append("' is not a valid integer value");
        return message;
    }

    std::string text_;
};
