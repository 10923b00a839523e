// Grids and puzzle lines shared by the core tests.
#pragma once

#include "QJ.h"

#include <string>

// Digit of a valid solution at column x, row y (both 1..9).
inline int solutionDigit(int x, int y) {
    return (3 * (y - 1) + (y - 1) / 3 + x - 1) % 9 + 1;
}

// That solution as a puzzle line, column by column; cells whose position (1-based) is
// a multiple of `letterStep` are written as letters, the rest as givens.
inline std::string solutionLine(int letterStep = 1000) {
    std::string line;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int digit = solutionDigit(x, y);
            const bool letter = (line.size() + 1) % static_cast<std::size_t>(letterStep) == 0;
            line += static_cast<char>(letter ? 'A' + digit - 1 : '0' + digit);
        }
    }
    return line;
}

// Fills the grid directly with the solution; cells where (x + 2y) % 5 == 0 are givens.
inline void fillSolution(TQJ& qj) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            qj.grid[x][y] = TNode{x, y, solutionDigit(x, y), (x + 2 * y) % 5 == 0};
        }
    }
}

inline bool isValidSolution(const TQJ& qj) {
    for (int i = 1; i <= 9; ++i) {
        unsigned row = 0, column = 0, block = 0;
        for (int j = 1; j <= 9; ++j) {
            row |= 1u << qj.grid[j][i].value;
            column |= 1u << qj.grid[i][j].value;
            const int bx = (i - 1) % 3 * 3 + (j - 1) % 3 + 1;
            const int by = (i - 1) / 3 * 3 + (j - 1) / 3 + 1;
            block |= 1u << qj.grid[bx][by].value;
        }
        if (row != 0x3FE || column != 0x3FE || block != 0x3FE) {
            return false;
        }
    }
    return true;
}

// True when every node of the two grids holds the same place, value and given flag.
inline bool sameGrid(const decltype(TQJ::grid)& a, const decltype(TQJ::grid)& b) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TNode& m = a[x][y];
            const TNode& n = b[x][y];
            if (m.x != n.x || m.y != n.y || m.value != n.value || m.isfixed != n.isfixed) {
                return false;
            }
        }
    }
    return true;
}

inline int givenCount(const TQJ& qj) {
    int count = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            count += qj.grid[x][y].isfixed ? 1 : 0;
        }
    }
    return count;
}
