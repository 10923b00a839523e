// Parsing of puzzle lines into the grid and the random shuffle that disguises them.
#include "QJ.h"

#include "ConvertError.h"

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
    for (int x = 1; x <= 9; ++x) {
        const std::size_t start = static_cast<std::size_t>((x - 1) * 9);
        const std::string_view piece = start < line.size() ? line.substr(start, 9) : std::string_view{};
        for (int y = 1; y <= 9; ++y) {
            TNode& node = grid[x][y];
            node.x = x;
            node.y = y;
            const std::size_t at = static_cast<std::size_t>(y - 1);
            const std::string_view ch = at < piece.size() ? piece.substr(at, 1) : std::string_view{};
            if (ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'I') {
                node.isfixed = false;
                node.value = ch[0] - 'A' + 1;
            } else {
                node.isfixed = true;
                node.value = digitOf(ch);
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
