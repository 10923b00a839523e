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
        : std::runtime_error("'" + std::string(text) + "' is not a valid integer value"),
          text_(text) {}

    // The text that failed to convert (empty for a missing character).
    const std::string& text() const { return text_; }

private:
    std::string text_;
};
