// The embedded puzzle bank, line by line: format, solutions, uniqueness, given counts,
// no repeats, and each list's difficulty as the grader rates it.
#include "Grader.h"
#include "Solver.h"
#include "Ufrmtk.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace velmor;

namespace {

// The bounds one bank list must meet: each line's given count lies between fewest and most, and
// the list's mean lies between averageLow and averageHigh. The last three fields are compared with
// >= and <=, so they rely on Technique being ordered from easier to harder.
struct ListRule {
    int fewest;
    int most;
    double averageLow;
    double averageHigh;
    Technique easiest;  // every line needs at least this technique
    Technique hardest;  // and at most this one
    Technique halfNeed; // at least half of the lines need at least this one
};

// One rule per level, indexed by level. For example, every level 0 line holds 41 to 51 givens, the
// mean is 43 to 45, and the grader's hardest step on every line is Singles.
constexpr ListRule kRules[kBankLevels] = {
    {41, 51, 43.0, 45.0, Technique::Singles, Technique::Singles, Technique::Singles},
    {17, 32, 17.0, 22.0, Technique::Singles, Technique::LockedCandidates,
     Technique::LockedCandidates},
    {17, 36, 17.0, 21.0, Technique::LockedCandidates, Technique::Subsets,
     Technique::LockedCandidates},
    {17, 52, 17.0, 26.0, Technique::Singles, Technique::Chains, Technique::Fish},
    {17, 40, 17.0, 25.0, Technique::Fish, Technique::Chains, Technique::Fish},
};

} // namespace

TEST(EmbeddedBank, EveryLineIsAUniquePuzzleOfItsSolution) {
    // One set for all levels, so a line repeated in another list fails as well as one repeated in
    // its own list.
    std::set<std::string_view> seen;
    for (int level = 0; level < kBankLevels; ++level) {
        const BankList& list = EmbeddedBank()[static_cast<std::size_t>(level)];
        // Every list must hold exactly 500 lines; the mean and the half rule below are taken over
        // that count.
        ASSERT_EQ(list.count(), 500u) << "tk" << level;
        const ListRule& rule = kRules[level];
        long total = 0;
        for (std::size_t i = 0; i < list.count(); ++i) {
            SCOPED_TRACE("tk" + std::to_string(level) + " line " + std::to_string(i + 1));
            const std::string_view line = list.line(i);
            EXPECT_TRUE(seen.insert(line).second) << "repeated line";
            const auto parsed = parsePuzzleLine(line);
            ASSERT_TRUE(parsed.has_value()) << line;
            EXPECT_TRUE(isCompleteSolution(parsed->solution));
            // Asking for at most two solutions is enough to tell a unique puzzle (count 1) from
            // one with many.
            const SolveResult result = solve(parsed->givens, 2);
            ASSERT_EQ(result.count, 1);
            EXPECT_EQ(result.solutions[0], parsed->solution);
            const int givens = countGivens(parsed->givens);
            EXPECT_GE(givens, rule.fewest);
            EXPECT_LE(givens, rule.most);
            total += givens;
        }
        // For example, a level 0 total of 21750 over 500 lines gives 43.5, which lies inside 43.0
        // to 45.0.
        const double average = static_cast<double>(total) / static_cast<double>(list.count());
        EXPECT_GE(average, rule.averageLow) << "tk" << level;
        EXPECT_LE(average, rule.averageHigh) << "tk" << level;
    }
}

TEST(EmbeddedBank, EachListHasItsDifficulty) {
    for (int level = 0; level < kBankLevels; ++level) {
        const BankList& list = EmbeddedBank()[static_cast<std::size_t>(level)];
        const ListRule& rule = kRules[level];
        std::size_t needHalf = 0;
        for (std::size_t i = 0; i < list.count(); ++i) {
            SCOPED_TRACE("tk" + std::to_string(level) + " line " + std::to_string(i + 1));
            const auto parsed = parsePuzzleLine(list.line(i));
            ASSERT_TRUE(parsed.has_value());
            // The grader must finish every bank line without guessing, and its grid must be the
            // line's stored solution.
            const Grade grade = gradePuzzle(parsed->givens);
            ASSERT_TRUE(grade.solved) << techniqueName(grade.hardest);
            EXPECT_EQ(grade.grid, parsed->solution);
            EXPECT_GE(grade.hardest, rule.easiest) << techniqueName(grade.hardest);
            EXPECT_LE(grade.hardest, rule.hardest) << techniqueName(grade.hardest);
            // Counts the lines whose hardest step is at least halfNeed; the same line may also sit
            // at the list's easiest bound.
            needHalf += grade.hardest >= rule.halfNeed ? 1 : 0;
        }
        // Doubling avoids a fraction: with 500 lines, at least 250 must reach halfNeed.
        EXPECT_GE(needHalf * 2, list.count()) << "tk" << level;
    }
}
