// Grid helpers shared by the bank tools: cell numbering, the 27 units and the 20
// peers of every cell, and conversion between bank puzzle lines and digit arrays.
//
// Inside the tools a grid is 81 bytes numbered row by row: cell = row * 9 + column,
// both 0-based, 0 for an empty cell and 1..9 for a digit. Bank puzzle lines list the
// cells column by column instead; their format, the place of each character and the
// meaning of each character come from core/PuzzleLine.h, which the game's grid uses
// too. The conversions below only translate those places into tool cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

using Cells = std::array<std::uint8_t, 81>;

// A candidate set: bit d - 1 set when digit d is still possible.
using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = 0x1FF;

constexpr Mask digitBit(int digit) {
    return static_cast<Mask>(1u << (digit - 1));
}
int bitCount(unsigned mask);
int lowestDigit(unsigned mask); // the smallest digit in a non-empty mask

constexpr int rowOf(int cell) {
    return cell / 9;
}
constexpr int columnOf(int cell) {
    return cell % 9;
}
constexpr int boxOf(int cell) {
    return rowOf(cell) / 3 * 3 + columnOf(cell) / 3;
}

// Units 0..8 are the rows, 9..17 the columns, 18..26 the boxes, each listing its
// nine cells in reading order.
struct Geometry {
    std::array<std::array<int, 9>, 27> units{};
    std::array<std::array<int, 20>, 81> peers{};
    std::array<std::array<int, 3>, 81> unitsOf{}; // row, column and box unit of a cell
    std::array<std::array<bool, 81>, 81> sees{};  // distinct cells sharing a unit
};
const Geometry& geometry();

int countGivens(const Cells& cells);

// True when every cell holds a digit and every unit holds each digit once.
bool isCompleteSolution(const Cells& cells);

// True when no unit holds a digit twice (empty cells allowed).
bool isConsistent(const Cells& cells);

struct PuzzleLine {
    Cells givens{};   // the given digits, 0 for a cell to fill
    Cells solution{}; // every cell's solution digit
};

// Reads a bank line. A line that is not exactly 81 characters of the format gives no
// result. Does not check that the solution is valid.
std::optional<PuzzleLine> parsePuzzleLine(std::string_view line);

// Writes a bank line from a solution and the cells of it that are given.
std::string formatPuzzleLine(const Cells& givens, const Cells& solution);

// Reads the givens of 81 characters in the bank's column order, taking the givens of
// the format as givens and its cells to fill, "0" and "." as empty cells. For the
// command-line tools, which take both bank lines and plain puzzles.
std::optional<Cells> parseGivens(std::string_view line);

} // namespace velmor
