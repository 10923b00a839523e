// Fuzz target for the saved-board decoder. Besides running the decoder on arbitrary
// bytes it checks what must hold for every input:
//  - decoding either succeeds or throws EConvertError, nothing else, and it gives what
//    an independent decoder built on the reference conversion below expects: the same
//    board, or the same failing text;
//  - feeding the reader in pieces gives the same lines as one piece, for a sample of
//    piece sizes taken from the input: 1, one of a few small primes and the input's
//    own size;
//  - the reader takes every byte until it is done, never takes more than its byte
//    bound nor keeps more than its line bounds, and ignores what it is offered after;
//  - StrToInt agrees with an independent conversion built on std::from_chars;
//  - a decoded board holds digits 0..9 and encodes to a file that decodes to the
//    same board.
//
// Input layout. Byte 0 selects the form of the file:
//  - any value but kStretch: the file is the rest of the input as it is, and byte 0 + 1
//    is the input's own piece size. scripts/fuzz caps inputs at a few KB, so these
//    runs are cheap; they are nearly all of them.
//  - kStretch: bytes 1..4 are p, k, h and m, and the rest is a head of h bytes, a
//    pattern of m bytes and a tail. The file is the head, then the pattern repeated
//    (its last copy cut short) up to kByteLimit - 128 + k bytes, then the tail, so
//    that a short input puts the tail anywhere from 128 bytes before the reader's
//    64 KiB bound to 127 bytes after it. The input's own piece size is p + 1. The
//    split reads take everything up to kWindow bytes before the bound as one first
//    piece and only the rest in small pieces, so a stretched run costs three passes
//    over 64 KiB. An empty pattern makes a plain file of head and tail.
// A stretched run still costs about a hundred plain ones, so the mutator below lets
// only one mutated input in kStretchOdds stay stretched.
#include "ConvertError.h"
#include "SavedBoard.h"
#include "StrToInt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr std::uint8_t kStretch = 0xFF;
constexpr std::size_t kByteLimit = TSavedBoardReader::kByteLimit;
constexpr std::size_t kWindow = 512;
constexpr std::size_t kSmallPrimes[] = {2, 3, 5, 7, 11, 13};
constexpr unsigned kStretchOdds = 64;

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
    // Bounded first: negating any larger magnitude could overflow.
    if (magnitude > (std::uint64_t{1} << 31)) {
        return std::nullopt;
    }
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value > INT32_MAX) {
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

// A decode's outcome: the board, or the text that failed to convert.
using TOutcome = std::variant<TSavedBoard, std::string>;

TOutcome tryDecode(const TSavedBoardLines& lines) {
    try {
        return DecodeSavedBoard(lines);
    } catch (const EConvertError& error) {
        return error.text();
    }
}

TOutcome tryDecode(std::string_view bytes) {
    try {
        return DecodeSavedBoard(bytes);
    } catch (const EConvertError& error) {
        return error.text();
    }
}

// The reference conversion of every text a cell can hold: one character, or none
// where its line is too short (the last entry). Worked out once, before fuzzing,
// since a decode converts up to 162 cells.
const std::array<std::optional<int>, 257> kCellValues = [] {
    std::array<std::optional<int>, 257> values{};
    for (std::size_t c = 0; c < 256; ++c) {
        const char text = static_cast<char>(c);
        values[c] = referenceStrToInt(std::string_view(&text, 1));
    }
    values[256] = referenceStrToInt(std::string_view{});
    return values;
}();

// The decoding rules written a second way, over the lines as the reader keeps them.
TOutcome referenceDecode(const TSavedBoardLines& lines) {
    const auto cell = [&lines](std::size_t line, std::size_t p) {
        return std::string_view(lines.line[line]).substr(std::min(p, lines.line[line].size()), 1);
    };
    const auto value = [](std::string_view text) {
        return kCellValues[text.empty() ? 256 : static_cast<unsigned char>(text[0])];
    };
    TSavedBoard board;
    for (std::size_t p = 0; p < 81; ++p) {
        const std::optional<int> digit = value(cell(0, p));
        if (!digit) {
            return std::string(cell(0, p));
        }
        TNode& node = board.grid[p / 9 + 1][p % 9 + 1];
        node.x = static_cast<int>(p / 9 + 1);
        node.y = static_cast<int>(p % 9 + 1);
        node.value = *digit;
        node.isfixed = cell(1, p) != "0";
    }
    for (std::size_t p = 0; p < 81; ++p) {
        const std::optional<int> digit = value(cell(2, p));
        if (!digit) {
            return std::string(cell(2, p));
        }
        board.shown[p / 9 + 1][p % 9 + 1] = *digit;
    }
    const std::string& line4 = lines.line[3];
    const std::size_t shown = TSavedBoardReader::kLevelLimit;
    if (lines.levelTooLong) {
        return line4.substr(0, shown) + "...";
    }
    const std::optional<int> level = referenceStrToInt(line4);
    if (!level) {
        return line4.size() <= shown ? line4 : line4.substr(0, shown) + "...";
    }
    board.level = *level;
    return board;
}

bool sameBoard(const TSavedBoard& a, const TSavedBoard& b) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TNode& m = a.grid[x][y];
            const TNode& n = b.grid[x][y];
            if (m.x != n.x || m.y != n.y || m.value != n.value || m.isfixed != n.isfixed) {
                return false;
            }
        }
    }
    return a.shown == b.shown && a.level == b.level;
}

bool sameOutcome(const TOutcome& a, const TOutcome& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* board = std::get_if<TSavedBoard>(&a)) {
        return sameBoard(*board, std::get<TSavedBoard>(b));
    }
    return std::get<std::string>(a) == std::get<std::string>(b);
}

struct TFuzzFile {
    std::string bytes;
    std::size_t firstPiece = 0; // what the split reads take as one first piece
    std::size_t ownPiece = 1;   // the input's own piece size
};

// Repeats `pattern` after what `file` holds until it is `length` bytes long.
void repeatTo(std::string& file, std::string_view pattern, std::size_t length) {
    const std::size_t start = file.size();
    if (pattern.empty() || length <= start) {
        return;
    }
    file.resize(length);
    const auto run = file.begin() + static_cast<std::ptrdiff_t>(start);
    std::size_t filled = std::min(pattern.size(), length - start);
    std::copy_n(pattern.begin(), filled, run);
    while (filled < length - start) {
        // `filled` is a whole number of copies, so copying its start continues the run.
        const std::size_t more = std::min(filled, length - start - filled);
        std::copy_n(run, more, run + static_cast<std::ptrdiff_t>(filled));
        filled += more;
    }
}

std::optional<TFuzzFile> fileFor(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return std::nullopt;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (data[0] != kStretch) {
        return TFuzzFile{std::string(rest.substr(1)), 0, data[0] + 1u};
    }
    if (size < 5) {
        return std::nullopt;
    }
    rest.remove_prefix(5);
    const std::string_view head = rest.substr(0, data[3]);
    rest.remove_prefix(head.size());
    const std::string_view pattern = rest.substr(0, data[4]);
    rest.remove_prefix(pattern.size());
    TFuzzFile file{std::string(head), 0, data[1] + 1u};
    if (!pattern.empty()) {
        repeatTo(file.bytes, pattern, kByteLimit - 128 + data[2]);
        file.firstPiece = kByteLimit - kWindow;
    }
    file.bytes.append(rest);
    return file;
}

// Goes on from `start` with the rest of the file in pieces of `piece` bytes. Once the
// reader is done it is offered up to two more pieces, which it must ignore.
TSavedBoardReader splitRead(const TSavedBoardReader& start, std::string_view rest,
                            std::size_t piece) {
    TSavedBoardReader reader = start;
    const char* at = rest.data();
    const char* const end = at + rest.size();
    bool wantsMore = true;
    while (wantsMore && at != end) {
        const std::size_t size = std::min(piece, static_cast<std::size_t>(end - at));
        wantsMore = reader.feed(std::string_view(at, size));
        at += size;
    }
    check(wantsMore == !reader.done(), "feed says if done");
    const std::size_t taken = reader.bytesTaken();
    for (int extra = 0; extra < 2 && at != end; ++extra) {
        const std::size_t size = std::min(piece, static_cast<std::size_t>(end - at));
        check(!reader.feed(std::string_view(at, size)), "feed stays done");
        at += size;
    }
    check(reader.bytesTaken() == taken, "nothing taken once done");
    return reader;
}

void checkSameRead(const TSavedBoardReader& pieces, const TSavedBoardReader& whole) {
    check(pieces.lines().line == whole.lines().line, "pieces read like the whole");
    check(pieces.lines().levelTooLong == whole.lines().levelTooLong, "same level cut");
    check(pieces.bytesTaken() == whole.bytesTaken(), "pieces take what the whole takes");
    check(pieces.done() == whole.done(), "pieces end where the whole ends");
}

void checkReader(const TFuzzFile& file, const TSavedBoardReader& whole) {
    const std::string_view bytes = file.bytes;
    check(whole.bytesTaken() <= kByteLimit, "byte bound");
    check(whole.done() || whole.bytesTaken() == bytes.size(), "every byte taken until done");
    check(whole.done() || bytes.size() < kByteLimit, "done at the byte bound");
    for (std::size_t i = 0; i < 3; ++i) {
        check(whole.lines().line[i].size() <= TSavedBoardReader::kCellCount, "cell bound");
    }
    const std::string& line4 = whole.lines().line[3];
    const std::size_t blanks = std::min(line4.find_first_not_of(' '), line4.size());
    check(line4.size() <= blanks + TSavedBoardReader::kLevelLimit, "level bound");

    TSavedBoardReader start;
    start.feed(bytes.substr(0, file.firstPiece));
    const std::string_view rest = bytes.substr(file.firstPiece);
    const std::size_t prime = kSmallPrimes[bytes.size() % std::size(kSmallPrimes)];
    for (const std::size_t piece : {std::size_t{1}, prime, file.ownPiece}) {
        checkSameRead(splitRead(start, rest, piece), whole);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<TFuzzFile> file = fileFor(data, size);
    if (!file) {
        return 0;
    }
    TSavedBoardReader whole;
    whole.feed(file->bytes);
    checkReader(*file, whole);

    const std::string& level = whole.lines().line[3];
    check(tryStrToInt(level) == referenceStrToInt(level), "StrToInt agrees with the reference");

    const TOutcome outcome = tryDecode(whole.lines());
    check(sameOutcome(outcome, referenceDecode(whole.lines())),
          "decoding agrees with the reference");
    check(sameOutcome(outcome, tryDecode(std::string_view(file->bytes))),
          "decoding bytes and lines agree");
    const auto* board = std::get_if<TSavedBoard>(&outcome);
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
    const TOutcome again = tryDecode(std::string_view(encoded));
    check(sameOutcome(again, outcome), "round trip");
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// The usual mutations, except that a stretched result stays so only once in
// kStretchOdds; otherwise it becomes the plain file of its head, pattern and tail.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (size >= 5 && data[0] == kStretch && seed % kStretchOdds != 0) {
        data[0] = static_cast<std::uint8_t>(data[1] == kStretch ? 0 : data[1]);
        std::copy(data + 5, data + size, data + 1);
        size -= 4;
    }
    return size;
}
