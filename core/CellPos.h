// A cell of the 9x9 grid by column x (1 = left) and row y (1 = top), both 1..9: the
// one way the game's core names a cell.
#pragma once

struct TCellPos {
    int x = 0;
    int y = 0;
    friend bool operator==(const TCellPos&, const TCellPos&) = default;
};
