// The rules of play as plain functions over a board snapshot (BoardState.h): when the
// puzzle counts as solved, which entries are wrong, where a hint goes, and what a
// typed character does. The window takes a snapshot, asks these and applies the
// answer to its cells.
#pragma once

#include "BoardState.h"

#include <optional>
#include <vector>

// Solved when every one of the 81 cells shows its solution digit. What a cell merely
// remembers does not count: after a puzzle is loaded every cell remembers its
// solution, yet the puzzle is far from solved.
bool IsSolved(const TBoardState& board);

// The cells that Check Error marks: those remembering a digit other than 0 that is
// not their solution digit, listed column by column (x outer, y inner).
std::vector<TCellPos> WrongCells(const TBoardState& board);

// Where a hint goes: the first cell that shows nothing, in reading order (row by row
// from the top, each row from the left); nothing when every cell shows a digit.
std::optional<TCellPos> FirstEmptyCell(const TBoardState& board);

// The board as a grid is dealt: givens show their digit; every other cell shows nothing
// but remembers its solution digit.
TBoardState DealtBoard(const TQJ& qj);

// How many cells show nothing.
int EmptyCount(const TBoardState& board);
// How many cells show a digit the player entered: those showing one that are not givens.
int EnteredCount(const TBoardState& board);

// Whether the cell can take a digit from the player: a cell on the board (1..9 each
// way) that is not a given.
bool TakesDigit(const TBoardState& board, TCellPos at);

// What a typed character does. With no selection (x below 1) it does nothing at all.
// Otherwise the marks are cleared and the solved check runs, and "1".."9" also enter
// that digit into the selected cell when the cell takes digits.
struct TKeyOutcome {
    bool reacts = false; // clear the marks and check for a solved puzzle
    int digit = 0;       // 1..9: the digit to enter first; 0: none
};
TKeyOutcome TypedCharacter(const TBoardState& board, TCellPos selection, char32_t key);
