// Fuzz target for the saved-board decoder. Besides running the decoder on arbitrary
// bytes it checks what must hold for every input:
//  - decoding either succeeds or throws EConvertError, nothing else;
//  - feeding the reader in pieces of any size gives the same lines as one piece;
//  - the reader never takes more than its byte bound nor keeps more than its line
//    bounds;
//  - StrToInt agrees with an independent conversion built on std::from_chars;
//  - a decoded board holds digits 0..9 and encodes to a file that decodes to the
//    same board.
//
// Input layout: byte 0 picks the piece size, bytes 1 and 2 ask for a run of
// (byte 1 * 512) copies of byte 2 spliced in after byte 3's share of the rest, so
// that short inputs reach the reader's 64 KiB bound; the rest is the file.
#include "ConvertError.h"
#include "SavedBoard.h"
#include "StrToInt.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// The conversion rules written a second way.
std::optional<int> referenceStrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(start);
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.substr(0, prefix.size()) == prefix) {
            base = 16;
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    // from_chars takes a "-" of its own, which must not count here.
    if (rest.empty() || rest.front() == '-' || rest.front() == '+') {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    if (error != std::errc{} || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (magnitude > (std::uint64_t{1} << 31) || value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> tryStrToInt(std::string_view text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError& error) {
        check(error.text() == text, "the error carries the failing text");
        return std::nullopt;
    }
}

std::optional<TSavedBoard> tryDecode(const TSavedBoardLines& lines) {
    try {
        return DecodeSavedBoard(lines);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::size_t piece = data[0] + 1u;
    const std::size_t run = data[1] * 512u;
    const char runByte = static_cast<char>(data[2]);
    const std::string_view tail(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t splice = tail.size() * data[3] / 256;
    std::string file(tail.substr(0, splice));
    file.append(run, runByte);
    file.append(tail.substr(splice));

    TSavedBoardReader whole;
    whole.feed(file);
    TSavedBoardReader pieces;
    for (std::size_t at = 0; at < file.size(); at += piece) {
        if (!pieces.feed(std::string_view(file).substr(at, piece))) {
            break;
        }
    }
    check(pieces.lines().line == whole.lines().line, "pieces read like the whole");
    check(pieces.lines().levelTooLong == whole.lines().levelTooLong, "same level cut");
    check(whole.bytesTaken() <= TSavedBoardReader::kByteLimit, "byte bound");
    for (int i = 0; i < 3; ++i) {
        check(whole.lines().line[i].size() <= TSavedBoardReader::kCellCount, "cell bound");
    }
    check(whole.lines().line[3].size() <= TSavedBoardReader::kLevelLimit, "level bound");

    check(tryStrToInt(whole.lines().line[3]) == referenceStrToInt(whole.lines().line[3]),
          "StrToInt agrees with the reference");

    const std::optional<TSavedBoard> board = tryDecode(whole.lines());
    try {
        DecodeSavedBoard(std::string_view(file));
        check(board.has_value(), "decoding bytes and lines agree");
    } catch (const EConvertError&) {
        check(!board.has_value(), "decoding bytes and lines agree");
    }
    if (!board) {
        return 0;
    }
    TQJ qj;
    qj.grid = board->grid;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            check(board->grid[x][y].value >= 0 && board->grid[x][y].value <= 9, "solution digit");
            check(board->shown[x][y] >= 0 && board->shown[x][y] <= 9, "shown digit");
        }
    }
    const std::string encoded = EncodeSavedBoard(qj, board->shown, board->level);
    const TSavedBoard again = DecodeSavedBoard(std::string_view(encoded));
    check(again.level == board->level && again.shown == board->shown, "round trip");
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            check(again.grid[x][y].value == board->grid[x][y].value &&
                      again.grid[x][y].isfixed == board->grid[x][y].isfixed,
                  "round trip of the grid");
        }
    }
    return 0;
}
