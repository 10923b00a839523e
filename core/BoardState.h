// A snapshot of the board in play: what every cell shows and remembers, and the grid
// the game was dealt. The window's cells are the one place that holds the board; the
// play rules look at this copy instead, so they can be tested without a window.
//
// A cell's shown digit and its remembered `value` can differ: after a puzzle is
// loaded, a cell to fill shows nothing yet still remembers its solution digit. The
// cell shows its value (a given whose value is 0 shows "0") or nothing, never any
// other text, so a flag and the value describe what it shows.
#pragma once

#include "CellPos.h"
#include "QJ.h"

#include <array>

struct TCellState {
    bool showsDigit = false; // the cell shows its value; false while it looks empty
    int value = 0;           // the remembered digit, 0 for none
    bool given = false;      // locked: takes no digit from the player
};

struct TBoardState {
    std::array<std::array<TCellState, 10>, 10> cell{}; // [x][y], 1..9; index 0 unused
    decltype(TQJ::grid) grid{};                        // the solution and the givens
};
