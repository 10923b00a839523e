// Loading a puzzle line into the grid and the random shuffle that disguises it.
#include "QJ.h"

#include "ConvertError.h"
#include "PuzzleLine.h"

#include <optional>
#include <utility>

namespace {

// A single character as a decimal digit; anything else, or nothing, fails.
int digitOf(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return text[0] - '0';
    }
    throw EConvertError(text);
}

} // namespace

void TQJ::LoadFromLine(std::string_view line) {
    // Cell by cell in line order, so that a failure leaves the cells before it parsed
    // and the rest untouched.
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            TNode& node = grid[x][y];
            node.x = x;
            node.y = y;
            const auto at = static_cast<std::size_t>(PuzzleLineIndex(x, y));
            const std::optional<PuzzleCell> cell =
                at < line.size() ? DecodePuzzleCharacter(line[at]) : std::nullopt;
            if (cell) {
                node.isfixed = cell->given;
                node.value = cell->digit;
            } else {
                // Outside the format, or missing: a given holding the character read as
                // an integer, which only "0" passes.
                node.isfixed = true;
                node.value = digitOf(at < line.size() ? line.substr(at, 1) : std::string_view{});
            }
        }
    }
    Shuffle(kShufflePasses);
}

void TQJ::Shuffle(int count) {
    ReseedRandom();
    ShufflePasses(count);
}

void TQJ::ShufflePasses(int count) {
    for (int pass = 0; pass < count; ++pass) {
        // Three draws in every pass, whatever its kind; (a, b) are two different
        // places within a band or stack.
        const int kind = RandomBelow(7) + 1;
        const int a = RandomBelow(3) + 1;
        int b = RandomBelow(2) + 1;
        if (a == 1) {
            b = b + 1;
        } else if (a == 2 && b == 2) {
            b = 3;
        }

        if (kind <= 3) {
            const int band = 3 * (kind - 1);
            swapRows(band + a, band + b);
        } else if (kind <= 6) {
            const int stack = 3 * (kind - 4);
            swapColumns(stack + a, stack + b);
        } else {
            const int p = RandomBelow(9) + 1;
            int q = RandomBelow(9) + 1;
            if (q == p) {
                q = p == 9 ? 1 : p + 1;
            }
            swapDigits(p, q);
        }
    }
}

void TQJ::swapRows(int y1, int y2) {
    for (int x = 1; x <= 9; ++x) {
        std::swap(grid[x][y1].value, grid[x][y2].value);
        std::swap(grid[x][y1].isfixed, grid[x][y2].isfixed);
    }
}

void TQJ::swapColumns(int x1, int x2) {
    for (int y = 1; y <= 9; ++y) {
        std::swap(grid[x1][y].value, grid[x2][y].value);
        std::swap(grid[x1][y].isfixed, grid[x2][y].isfixed);
    }
}

void TQJ::swapDigits(int p, int q) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            int& value = grid[x][y].value;
            if (value == p) {
                value = q;
            } else if (value == q) {
                value = p;
            }
        }
    }
}
