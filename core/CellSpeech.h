// What a screen reader says for one cell of a board: its accessible name, what the
// cell shows in at most two words, and its description, where it is.
//   name "7"        a digit the player entered
//   name "7 given"  a digit of the puzzle, which cannot be changed
//   name "7 wrong"  a digit that Check Error marked
//   name "empty"    nothing shown
//   description "row 3 column 4": rows count from the top and columns from the left,
//   both 1..9.
// A screen reader says the name and then the description of the cell that becomes its
// focus ("empty. row 3 column 4."), and the names alone where it reads a whole board row
// as one line (flat review), so a row costs a word or two a cell.
#pragma once

#include <string>

struct TCellSpeechFacts {
    int column = 0; // x, 1..9
    int row = 0;    // y, 1..9
    int digit = 0;  // the digit shown, 0 for none
    bool given = false;
    bool marked = false;
};

std::string CellAccessibleName(const TCellSpeechFacts& cell);
std::string CellAccessibleDescription(const TCellSpeechFacts& cell);
