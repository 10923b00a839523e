// The puzzle generator: random solution grids, minimal puzzles made by removing
// givens while the solution stays unique, and a local search that trades givens to
// bring the clue count down. Every random choice comes from the generator's own
// 64-bit Mersenne twister, so a generator seeded alike makes the same puzzles.
#pragma once

#include "Board.h"

#include <cstdint>
#include <functional>
#include <random>

namespace velmor {

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    // A random complete grid.
    Cells randomSolution();

    // Removes givens in random order, each one only if the puzzle keeps exactly one
    // solution. The result is minimal: no given can go. `puzzle` must be unique.
    Cells minimise(Cells puzzle);

    // A random minimal puzzle of `solution`.
    Cells minimalPuzzle(const Cells& solution) { return minimise(solution); }

    // Local search from a minimal unique puzzle: repeatedly removes one or two givens,
    // adds givens of the solution back where the two solutions found differ until the
    // puzzle is unique again, and re-minimises. A result with no more givens than the
    // current puzzle that `accept` approves replaces it. Returns the last accepted.
    Cells reduceGivens(Cells puzzle, const Cells& solution, int steps,
                       const std::function<bool(const Cells&)>& accept);

    std::mt19937_64& rng() { return rng_; }

private:
    int below(int n); // uniform in 0..n-1

    std::mt19937_64 rng_;
};

// A sub-seed for task `index` of stream `stream`, mixed from the run's seed so that
// each task draws from its own independent sequence.
std::uint64_t subSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t index);

} // namespace velmor
