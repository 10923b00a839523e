// Readable cells in GoogleTest failure messages: "[x][y]", as the grid addresses them.
// Every file of a suite that compares cells includes it, so that the suite's files
// agree on how a cell is printed.
#pragma once

#include "CellPos.h"

#include <ostream>

inline void PrintTo(const TCellPos& at, std::ostream* out) {
    *out << '[' << at.x << "][" << at.y << ']';
}
