// Builds the five bank lists tk0..tk4. Each list is made from independent tasks:
// task i of list L seeds its own generator from (seed, L, i), makes a random minimal
// puzzle of the list's difficulty class and, except for the easy list, trades givens
// to lower its clue count while keeping the class. Tasks run on several threads but
// their results are stored by index and chosen in a fixed order, so the lists depend
// on the seed and the options only, never on thread timing.
//
// Difficulty classes (hardest technique the grader needs, see Grader.h):
//   tk0  singles, then givens of the solution added back up to 41..47 givens
//   tk1  even tasks exactly locked candidates, odd tasks at most locked candidates
//   tk2  locked candidates or pairs/triples/quads
//   tk3  even tasks fish, wings or chains, odd tasks anything short of guessing
//   tk4  fish, wings or chains
// A list takes 500 of its candidates with the fewest givens (tk1 and tk3 take 250
// from the even tasks and 250 from the odd ones), skipping a line already taken.
#pragma once

#include "Grader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmor {

inline constexpr int kListSize = 500;

struct BankOptions {
    std::uint64_t seed = 20261212;
    int searchSteps = 800; // local-search steps per puzzle
    int extraTasks = 60;   // candidates made beyond the 500 a list keeps
    int threads = 2;
};

struct BankEntry {
    std::string line;
    int givens = 0;
    Technique hardest = Technique::Singles;
};

struct BankListResult {
    std::vector<BankEntry> entries; // in stored order
    double seconds = 0;
};

// Makes one candidate of list `level` (0..4) for task `index`.
BankEntry makeCandidate(int level, int index, const BankOptions& options);

// Builds list `level`, leaving out any line in `taken` and adding its own lines to it.
BankListResult buildList(int level, const BankOptions& options, std::vector<std::string>& taken);

} // namespace velmor
