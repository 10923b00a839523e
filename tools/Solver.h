// The fast solver: counts the solutions of a puzzle up to a limit (two is enough to
// prove uniqueness) and returns the first ones it finds. It keeps a 9-bit candidate
// mask per cell, fills naked and hidden singles, applies locked candidates (pointing)
// when singles stall, and otherwise branches on the open cell with the fewest
// candidates, trying its digits in increasing order.
#pragma once

#include "Board.h"

namespace velmor {

struct SolveResult {
    int count = 0;                    // solutions found, at most the limit asked for
    std::array<Cells, 2> solutions{}; // the first two found, in search order
};

// Counts solutions of `givens` up to `limit` (1 or more). A grid whose givens clash
// has no solution.
SolveResult solve(const Cells& givens, int limit = 2);

// True when the givens admit exactly one solution.
bool hasUniqueSolution(const Cells& givens);

} // namespace velmor
