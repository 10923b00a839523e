// What a screen reader says for one cell of a board: its accessible name, what the
// cell shows in at most two words, and, for the selected cell, its description, where
// it is.
//   name "7"        a digit the player entered
//   name "7 given"  a digit of the puzzle, which cannot be changed
//   name "7 wrong"  a digit that Check Error marked
//   name "empty"    nothing shown
//   description "row 3 column 4" for the selected cell, none for the others: rows count
//   from the top and columns from the left, both 1..9.
// A screen reader says the name and the description of the cell that becomes its focus
// ("empty. row 3 column 4."), and the names alone where it reads a whole board row,
// whether on reaching the row (the focus among them still says where it is) or as a
// line of flat review: a word or two a cell.
#pragma once

#include <string>

struct TCellSpeechFacts {
    int column = 0; // x, 1..9
    int row = 0;    // y, 1..9
    int digit = 0;  // the digit shown, 0 for none
    bool given = false;
    bool marked = false;
    bool selected = false; // the cell typed digits go to
};

std::string CellAccessibleName(const TCellSpeechFacts& cell);
std::string CellAccessibleDescription(const TCellSpeechFacts& cell);
