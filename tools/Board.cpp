// Cell geometry and puzzle-line conversion for the bank tools.
#include "Board.h"

#include <bit>

namespace velmor {

int bitCount(unsigned mask) {
    return std::popcount(mask);
}

int lowestDigit(unsigned mask) {
    return std::countr_zero(mask) + 1;
}

namespace {

Geometry makeGeometry() {
    Geometry g;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            g.units[i][j] = i * 9 + j;
            g.units[9 + i][j] = j * 9 + i;
            g.units[18 + i][j] = (i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3;
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        g.unitsOf[cell] = {rowOf(cell), 9 + columnOf(cell), 18 + boxOf(cell)};
        int count = 0;
        for (int other = 0; other < 81; ++other) {
            const bool shares =
                other != cell && (rowOf(other) == rowOf(cell) ||
                                  columnOf(other) == columnOf(cell) || boxOf(other) == boxOf(cell));
            g.sees[cell][other] = shares;
            if (shares) {
                g.peers[cell][count++] = other;
            }
        }
    }
    return g;
}

int lineIndexToCell(int k) {
    return (k % 9) * 9 + k / 9;
}

} // namespace

const Geometry& geometry() {
    static const Geometry g = makeGeometry();
    return g;
}

int countGivens(const Cells& cells) {
    int count = 0;
    for (const auto digit : cells) {
        count += digit != 0 ? 1 : 0;
    }
    return count;
}

bool isConsistent(const Cells& cells) {
    for (const auto& unit : geometry().units) {
        unsigned seen = 0;
        for (const int cell : unit) {
            const int digit = cells[cell];
            if (digit < 0 || digit > 9) {
                return false;
            }
            if (digit == 0) {
                continue;
            }
            if (seen & digitBit(digit)) {
                return false;
            }
            seen |= digitBit(digit);
        }
    }
    return true;
}

bool isCompleteSolution(const Cells& cells) {
    return countGivens(cells) == 81 && isConsistent(cells);
}

std::optional<PuzzleLine> parsePuzzleLine(std::string_view line) {
    if (line.size() != 81) {
        return std::nullopt;
    }
    PuzzleLine result;
    for (int k = 0; k < 81; ++k) {
        const char ch = line[static_cast<std::size_t>(k)];
        const int cell = lineIndexToCell(k);
        if (ch >= '1' && ch <= '9') {
            result.givens[cell] = static_cast<std::uint8_t>(ch - '0');
            result.solution[cell] = result.givens[cell];
        } else if (ch >= 'A' && ch <= 'I') {
            result.solution[cell] = static_cast<std::uint8_t>(ch - 'A' + 1);
        } else {
            return std::nullopt;
        }
    }
    return result;
}

std::string formatPuzzleLine(const Cells& givens, const Cells& solution) {
    std::string line(81, '?');
    for (int k = 0; k < 81; ++k) {
        const int cell = lineIndexToCell(k);
        const int digit = solution[cell];
        line[static_cast<std::size_t>(k)] =
            static_cast<char>(givens[cell] != 0 ? '0' + digit : 'A' + digit - 1);
    }
    return line;
}

std::optional<Cells> parseGivens(std::string_view line) {
    if (line.size() != 81) {
        return std::nullopt;
    }
    Cells givens{};
    for (int k = 0; k < 81; ++k) {
        const char ch = line[static_cast<std::size_t>(k)];
        if (ch >= '1' && ch <= '9') {
            givens[lineIndexToCell(k)] = static_cast<std::uint8_t>(ch - '0');
        } else if (!((ch >= 'A' && ch <= 'I') || ch == '0' || ch == '.')) {
            return std::nullopt;
        }
    }
    return givens;
}

} // namespace velmor
