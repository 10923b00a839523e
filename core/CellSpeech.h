// What a screen reader says for one cell of a board: its accessible name.
//
// The name puts the content first and the position after it, so that a reader that
// walks a board row word by word hears each cell's content before anything else:
//   "7, row 3 column 4"        a digit the player entered
//   "7 given, row 3 column 4"  a digit of the puzzle, which cannot be changed
//   "7 wrong, row 3 column 4"  a digit that Check Error marked
//   "empty, row 3 column 4"    nothing shown
// Rows count from the top and columns from the left, both 1..9.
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
