// Random grids, minimal puzzles and a given-trading local search.
#include "Generator.h"

#include "Solver.h"

#include <algorithm>
#include <vector>

namespace velmor {

// The same seed, stream and index always give the same sub-seed; changing any one of them changes
// the mixed input.
std::uint64_t subSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) {
    // splitmix64 over the three numbers
    std::uint64_t z = seed ^ (stream * 0x9E3779B97F4A7C15ull) ^ (index * 0xD1B54A32D192ED03ull);
    for (int i = 0; i < 2; ++i) {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
    }
    return z;
}

int Generator::below(int n) {
    // Reduces modulo n, so n must be positive.
    return static_cast<int>(rng_() % static_cast<std::uint64_t>(n));
}

namespace {

// Depth-first fill with random digit order, always at the open cell with the fewest
// digits left; an empty grid is filled with little backtracking.
bool fill(Cells& cells, std::mt19937_64& rng) {
    const Geometry& g = geometry();
    int best = -1;
    unsigned bestMask = 0;
    int bestCount = 10;
    for (int c = 0; c < 81; ++c) {
        if (cells[c] != 0) {
            continue;
        }
        unsigned used = 0;
        for (const int p : g.peers[c]) {
            if (cells[p] != 0) {
                used |= digitBit(cells[p]);
            }
        }
        const unsigned mask = kAllDigits & ~used;
        const int n = bitCount(mask);
        // The strict `<` keeps the lowest-numbered cell among ties; a cell with no digits left has
        // count 0 and is chosen, and with nothing to try the call backtracks.
        if (n < bestCount) {
            best = c;
            bestMask = mask;
            bestCount = n;
        }
    }
    // No open cell left means the grid is full.
    if (best < 0) {
        return true;
    }
    std::vector<int> digits;
    for (unsigned m = bestMask; m != 0; m &= m - 1) {
        digits.push_back(lowestDigit(m));
    }
    for (std::size_t i = digits.size(); i > 1; --i) {
        std::swap(digits[i - 1], digits[rng() % i]);
    }
    for (const int d : digits) {
        cells[best] = static_cast<std::uint8_t>(d);
        if (fill(cells, rng)) {
            return true;
        }
    }
    // Clears the cell before failing, so the caller sees its grid as it was.
    cells[best] = 0;
    return false;
}

} // namespace

Cells Generator::randomSolution() {
    Cells cells{};
    // The result of fill is not checked; on an empty grid the exhaustive search always reaches a
    // full grid.
    fill(cells, rng_);
    return cells;
}

Cells Generator::minimise(Cells puzzle) {
    std::vector<int> order;
    for (int c = 0; c < 81; ++c) {
        if (puzzle[c] != 0) {
            order.push_back(c);
        }
    }
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }
    for (const int c : order) {
        const std::uint8_t digit = puzzle[c];
        puzzle[c] = 0;
        // One pass is enough: removing givens never restores uniqueness, so a given kept at its
        // turn stays needed after later removals.
        if (!hasUniqueSolution(puzzle)) {
            puzzle[c] = digit;
        }
    }
    return puzzle;
}

Cells Generator::reduceGivens(Cells puzzle, const Cells& solution, int steps,
                              const std::function<bool(const Cells&)>& accept) {
    for (int step = 0; step < steps; ++step) {
        Cells trial = puzzle;
        std::vector<int> givens;
        for (int c = 0; c < 81; ++c) {
            if (trial[c] != 0) {
                givens.push_back(c);
            }
        }
        const int removals = 1 + below(2);
        std::vector<int> removed;
        for (int r = 0; r < removals && !givens.empty(); ++r) {
            const auto pick = static_cast<std::size_t>(below(static_cast<int>(givens.size())));
            removed.push_back(givens[pick]);
            trial[givens[pick]] = 0;
            givens.erase(givens.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        // Add givens back until unique, each one where the two solutions differ.
        bool unique = false;
        // At most six givens are added back before the step gives up.
        for (int added = 0; added < 6; ++added) {
            const SolveResult result = solve(trial, 2);
            if (result.count == 1) {
                unique = true;
                break;
            }
            std::vector<int> differing;
            for (int c = 0; c < 81; ++c) {
                // Removed cells are excluded, so the repair does not simply put back what was
                // taken out.
                if (result.solutions[0][c] != result.solutions[1][c] &&
                    std::find(removed.begin(), removed.end(), c) == removed.end()) {
                    differing.push_back(c);
                }
            }
            // When the solutions differ only in removed cells there is nothing to add, so the step
            // is abandoned.
            if (differing.empty()) {
                break;
            }
            const int c =
                differing[static_cast<std::size_t>(below(static_cast<int>(differing.size())))];
            trial[c] = solution[c];
        }
        if (!unique) {
            continue;
        }
        trial = minimise(trial);
        // Equal counts are accepted, which lets the search move across puzzles of the same size;
        // an unchanged trial is never passed to `accept`.
        if (countGivens(trial) <= countGivens(puzzle) && trial != puzzle && accept(trial)) {
            puzzle = trial;
        }
    }
    return puzzle;
}

} // namespace velmor
