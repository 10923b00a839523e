/*
 * Checks the seeded Generator and the bank builder. randomSolution must give complete grids.
 * minimalPuzzle must give puzzles with one solution in which every given is needed, and the same
 * seed must repeat the same output. reduceGivens must keep the puzzle unique and accept only
 * puzzles its callback approves. makeCandidate must give a line in its level's technique range
 * that repeats for the same options.
 */
#include "BankBuilder.h"
#include "Generator.h"
#include "Solver.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(Generator, MakesValidGridsAndMinimalUniquePuzzles) {
    Generator gen(7);
    for (int i = 0; i < 5; ++i) {
        const Cells solution = gen.randomSolution();
        ASSERT_TRUE(isCompleteSolution(solution));
        const Cells puzzle = gen.minimalPuzzle(solution);
        const SolveResult result = solve(puzzle, 2);
        ASSERT_EQ(result.count, 1);
        EXPECT_EQ(result.solutions[0], solution);
        // Removing any single given must break uniqueness, which is what makes the puzzle minimal.
        for (int c = 0; c < 81; ++c) {
            if (puzzle[c] != 0) {
                Cells fewer = puzzle;
                fewer[c] = 0;
                EXPECT_FALSE(hasUniqueSolution(fewer)) << "given " << c << " is not needed";
            }
        }
    }
}

TEST(Generator, SameSeedSamePuzzles) {
    Generator a(99);
    Generator b(99);
    Generator c(100);
    const Cells sa = a.randomSolution();
    EXPECT_EQ(sa, b.randomSolution());
    EXPECT_NE(sa, c.randomSolution());
    // a and b have each drawn one solution, so they are in the same state, and their minimal
    // puzzles for the same grid must match.
    EXPECT_EQ(a.minimalPuzzle(sa), b.minimalPuzzle(sa));
    // Changing the last argument, or the middle one, must change the derived seed.
    EXPECT_NE(subSeed(1, 2, 3), subSeed(1, 2, 4));
    EXPECT_NE(subSeed(1, 2, 3), subSeed(1, 3, 3));
}

TEST(Generator, LocalSearchKeepsUniquenessAndTheAcceptedClass) {
    Generator gen(3);
    const Cells solution = gen.randomSolution();
    const Cells start = gen.minimalPuzzle(solution);
    int calls = 0;
    // The callback decides which reduced puzzles are accepted; here only those the grader solves
    // with Singles alone. Counting its calls shows the search actually consulted it.
    const Cells reduced = gen.reduceGivens(start, solution, 60, [&](const Cells& p) {
        ++calls;
        return gradePuzzle(p).hardest == Technique::Singles;
    });
    EXPECT_GT(calls, 0);
    EXPECT_LE(countGivens(reduced), countGivens(start));
    const SolveResult result = solve(reduced, 2);
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(result.solutions[0], solution);
    // The start puzzle was never required to be Singles, so the grade is checked only when the
    // search replaced it.
    if (reduced != start) {
        EXPECT_EQ(gradePuzzle(reduced).hardest, Technique::Singles);
    }
    // A search that accepts nothing returns its start.
    EXPECT_EQ(gen.reduceGivens(start, solution, 20, [](const Cells&) { return false; }), start);
}

TEST(BankBuilder, CandidatesFitTheirListAndRepeatFromTheSeed) {
    BankOptions options;
    options.seed = 11;
    options.searchSteps = 10;
    struct Case {
        int level;
        int index;
        Technique least;
        Technique most;
    };
    const Case cases[] = {
        {0, 0, Technique::Singles, Technique::Singles},
        {1, 0, Technique::LockedCandidates, Technique::LockedCandidates},
        {2, 1, Technique::LockedCandidates, Technique::Subsets},
        {4, 2, Technique::Fish, Technique::Chains},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case picks a level and an index; the entry's recorded givens and hardest technique
        // must agree with a fresh parse and grade of its line.
        const BankEntry entry = makeCandidate(c.level, c.index, options);
        const auto parsed = parsePuzzleLine(entry.line);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(countGivens(parsed->givens), entry.givens);
        EXPECT_GE(entry.hardest, c.least);
        EXPECT_LE(entry.hardest, c.most);
        EXPECT_EQ(gradePuzzle(parsed->givens).hardest, entry.hardest);
        // Level 0 candidates must have 41 to 47 givens, narrower than the bank's 41 to 51 for that
        // list.
        if (c.level == 0) {
            EXPECT_GE(entry.givens, 41);
            EXPECT_LE(entry.givens, 47);
        }
        // A second call with the same level, index and options must give the same line.
        EXPECT_EQ(makeCandidate(c.level, c.index, options).line, entry.line);
    }
}
