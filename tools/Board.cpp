// Cell geometry and puzzle-line conversion for the bank tools.
#include "Board.h"

#include "PuzzleLine.h"

#include <bit>

namespace velmor {

int bitCount(unsigned mask) {
    return std::popcount(mask);
}

// Counts trailing zeros, so mask 0b100 gives 3.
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
            // Cell j of box i: for i = 4 and j = 5 the box starts at row 3, column 3, and adding
            // row 1 and column 2 gives cell 41.
            g.units[18 + i][j] = (i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3;
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        // Unit indices follow the Geometry layout: row r is unit r, column c is unit 9 + c, box b
        // is unit 18 + b.
        g.unitsOf[cell] = {rowOf(cell), 9 + columnOf(cell), 18 + boxOf(cell)};
        int count = 0;
        // Every cell has 8 row peers, 8 column peers and 4 further box peers, so `count` reaches
        // exactly 20.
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

// The tool cell described by puzzle-line character `index`.
int lineIndexToCell(int index) {
    const TCellPos place = PuzzleLinePlace(index);
    // PuzzleLinePlace gives a 1-based column x and row y.
    return (place.y - 1) * 9 + (place.x - 1);
}

} // namespace

const Geometry& geometry() {
    // Built once on first use; C++ runs this initialisation only once even when several bank
    // threads call at the same time.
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
            // Any byte outside 0..9 makes the grid inconsistent.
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
    // Needs 81 filled cells and no digit repeated in any unit.
    return countGivens(cells) == 81 && isConsistent(cells);
}

std::optional<PuzzleLine> parsePuzzleLine(std::string_view line) {
    if (line.size() != kPuzzleLineLength) {
        return std::nullopt;
    }
    PuzzleLine result;
    for (int k = 0; k < kPuzzleLineLength; ++k) {
        const std::optional<PuzzleCell> decoded =
            DecodePuzzleCharacter(line[static_cast<std::size_t>(k)]);
        if (!decoded) {
            return std::nullopt;
        }
        const int cell = lineIndexToCell(k);
        const auto digit = static_cast<std::uint8_t>(decoded->digit);
        result.solution[cell] = digit;
        // The solution keeps every digit; givens keeps only the digits marked as given.
        result.givens[cell] = decoded->given ? digit : 0;
    }
    return result;
}

std::string formatPuzzleLine(const Cells& givens, const Cells& solution) {
    // The '?' fill is overwritten at every position.
    std::string line(kPuzzleLineLength, '?');
    for (int k = 0; k < kPuzzleLineLength; ++k) {
        const int cell = lineIndexToCell(k);
        line[static_cast<std::size_t>(k)] =
            EncodePuzzleCharacter(solution[cell], givens[cell] != 0);
    }
    return line;
}

std::optional<Cells> parseGivens(std::string_view line) {
    if (line.size() != kPuzzleLineLength) {
        return std::nullopt;
    }
    Cells givens{};
    for (int k = 0; k < kPuzzleLineLength; ++k) {
        const char ch = line[static_cast<std::size_t>(k)];
        const std::optional<PuzzleCell> decoded = DecodePuzzleCharacter(ch);
        if (decoded && decoded->given) {
            givens[lineIndexToCell(k)] = static_cast<std::uint8_t>(decoded->digit);
        } else if (!decoded && ch != '0' && ch != '.') {
            return std::nullopt;
        }
    }
    return givens;
}

} // namespace velmor
