// Integer conversion for saved boards; the accepted forms are listed in StrToInt.h.
#include "StrToInt.h"

#include "ConvertError.h"

#include <cstdint>

namespace {

// Returns -1 for any other character, which the digit loop turns into a conversion error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

int StrToInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int base = 10;
    // "0x" is taken only when a character follows the "0", so the text "0" stays decimal zero.
    if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        at += 1;
    } else if (at + 1 < text.size() && text[at] == '0' &&
               (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // No digits after the sign or prefix: "", "   ", "-" and "$" all throw here.
    if (at == text.size()) {
        throw EConvertError(text);
    }

    // The magnitude may reach 2^31 for a negative value only.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = base == 16 ? hexDigit(text[at])
                                     : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
        if (digit < 0) {
            throw EConvertError(text);
        }
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps magnitude below 16 * 2^31 + 16, within 64 bits;
        // "2147483648" passes only with a "-".
        if (magnitude > limit) {
            throw EConvertError(text);
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
