// The puzzle line: the text form of one puzzle of the bank, read by the game when it
// starts a new game and written and read by the bank tools. This header is the one
// place that knows the format; the grid and the tools both go through it.
//
// A puzzle line is exactly 81 characters with no separators. It lists the grid column
// by column, each column from the top row down, columns from left to right: character
// c (1-based) is the cell in column x = (c - 1) / 9 + 1 and row y = (c - 1) % 9 + 1
// (x counted from the left, y from the top, both 1..9), so character 10 is column 2,
// top row. Each character is one of:
//
//   "1".."9"  a given: shown from the start, locked, with that digit
//   "A".."I"  a cell to fill; its solution digit is the letter's place in the
//             alphabet (A = 1 .. I = 9)
//
// Read that way, a bank line is a complete, valid solution. Nothing else belongs to
// the format: "0", lower-case letters and every other character do not occur. The
// grid's parser (TQJ::LoadFromLine) and the tools' parsers decide for themselves
// what they do with such characters.
#pragma once

#include "CellPos.h"

#include <optional>

inline constexpr int kPuzzleLineLength = 81;

// The cell described by character `index` (0-based, 0..80) of a line.
constexpr TCellPos PuzzleLinePlace(int index) {
    return TCellPos{index / 9 + 1, index % 9 + 1};
}

// The 0-based index of the character describing cell [x][y]; the inverse of
// PuzzleLinePlace.
constexpr int PuzzleLineIndex(int x, int y) {
    return (x - 1) * 9 + (y - 1);
}

// What one character of a line says about its cell.
struct PuzzleCell {
    int digit = 0;      // the solution digit, 1..9
    bool given = false; // true for "1".."9", false for "A".."I"
};

// The cell a character describes, or nothing for a character outside the format.
constexpr std::optional<PuzzleCell> DecodePuzzleCharacter(char c) {
    if (c >= '1' && c <= '9') {
        return PuzzleCell{c - '0', true};
    }
    if (c >= 'A' && c <= 'I') {
        return PuzzleCell{c - 'A' + 1, false};
    }
    return std::nullopt;
}

// The character for a cell with solution digit 1..9: the digit itself for a given,
// its letter for a cell to fill.
constexpr char EncodePuzzleCharacter(int digit, bool given) {
    return static_cast<char>(given ? '0' + digit : 'A' + digit - 1);
}
