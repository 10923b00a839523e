// Encoding and decoding of saved boards; the format is described in SavedBoard.h.
#include "SavedBoard.h"

#include "ConvertError.h"
#include "PlayRules.h"
#include "StrToInt.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// Character p (1-based) of a line, or the empty text where the line is too short.
std::string_view charAt(std::string_view line, int p) {
    // p is 1-based, so p = 1 reads index 0; any place past the line's end yields the empty view.
    const std::size_t at = static_cast<std::size_t>(p - 1);
    return at < line.size() ? line.substr(at, 1) : std::string_view{};
}

// A failing line 4 too long to show whole: its first characters and "...".
[[noreturn]] void failLongLevel(const std::string& line) {
    throw EConvertError(line.substr(0, TSavedBoardReader::kLevelLimit) + "...");
}

} // namespace

std::string EncodeSavedBoard(const TQJ& qj, const TShownDigits& shown, int level) {
    std::string solution;
    std::string given;
    std::string shownLine;
    // x outer and y inner write the cells column by column, so cell [x][y] lands at character (x -
    // 1) * 9 + y, the place DecodeSavedBoard reads it from.
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            solution += std::to_string(qj.grid[x][y].value);
            given += qj.grid[x][y].isfixed ? '1' : '0';
            shownLine += std::to_string(shown[x][y]);
        }
    }
    return solution + kLineEnd + given + kLineEnd + shownLine + kLineEnd + std::to_string(level) +
           kLineEnd;
}

std::string EncodeSavedBoard(const TBoardState& board, int level) {
    TQJ qj;
    qj.grid = board.grid;
    TShownDigits shown{};
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            shown[x][y] = board.cell[x][y].showsDigit ? board.cell[x][y].value : 0;
    return EncodeSavedBoard(qj, shown, level);
}

bool TSavedBoardReader::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (done_) {
            break;
        }
        ++taken_;
        // A CR ends its line at once; remembering it lets the LF of a CR LF pair be swallowed
        // rather than end an empty line, while CR CR still ends two lines.
        const bool lfOfCrLf = afterCr_ && c == '\n';
        afterCr_ = c == '\r';
        if (lfOfCrLf) {
            // The line already ended at the CR.
        } else if (c == '\r' || c == '\n') {
            endLine();
        } else {
            std::string& line = lines_.line[current_];
            if (current_ < 3) {
                if (line.size() < kCellCount) {
                    line += c;
                }
            } else if (line.size() < levelBlanks_ + kLevelLimit) {
                // A blank counts as leading only while the line holds nothing but blanks, and each
                // one raises the cap by one: 300 blanks and then "2" stay within 300 + 255.
                if (c == ' ' && line.size() == levelBlanks_) {
                    ++levelBlanks_;
                }
                line += c;
            } else {
                lines_.levelTooLong = true;
                done_ = true;
            }
        }
        if (!done_ && taken_ == kByteLimit) {
            // Line 4 still going on here has no end in sight; earlier lines that were
            // cut off simply lack the rest.
            lines_.levelTooLong = current_ == 3 && !lines_.line[3].empty();
            done_ = true;
        }
    }
    return !done_;
}

void TSavedBoardReader::endLine() {
    ++current_;
    // After the fourth line ends, nothing more is read.
    if (current_ == 4) {
        done_ = true;
    }
}

TSavedBoard DecodeSavedBoard(const TSavedBoardLines& lines) {
    TSavedBoard board;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int p = (x - 1) * 9 + y;
            TNode& node = board.grid[x][y];
            node.x = x;
            node.y = y;
            node.value = StrToInt(charAt(lines.line[0], p));
            // Only an exact "0" makes a cell to fill; a missing character, being empty, makes a
            // given.
            node.isfixed = charAt(lines.line[1], p) != "0";
        }
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const std::string_view c = charAt(lines.line[2], (x - 1) * 9 + y);
            // Any character but "0" goes through StrToInt, so a letter or a missing character
            // throws here.
            board.shown[x][y] = c == "0" ? 0 : StrToInt(c);
        }
    }
    const std::string& level = lines.line[3];
    if (lines.levelTooLong) {
        failLongLevel(level);
    }
    try {
        board.level = StrToInt(level);
    } catch (const EConvertError&) {
        // A short failing text is rethrown as StrToInt reported it; a longer one, such as many
        // leading blanks followed by a letter, is shown as its first 255 characters and "...".
        if (level.size() <= TSavedBoardReader::kLevelLimit) {
            throw;
        }
        failLongLevel(level);
    }
    return board;
}

TSavedBoard DecodeSavedBoard(std::string_view bytes) {
    TSavedBoardReader reader;
    // Cutting the view first leaves later bytes unseen, just as a file ending at 64 KiB.
    reader.feed(bytes.substr(0, TSavedBoardReader::kByteLimit));
    return DecodeSavedBoard(reader.lines());
}

TBoardState OpenedBoard(const TSavedBoard& saved) {
    TQJ qj;
    qj.grid = saved.grid;
    TBoardState board = DealtBoard(qj);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            board.cell[x][y] = {saved.shown[x][y] >= 1, saved.shown[x][y], board.cell[x][y].given};
    return board;
}
