/*
 * Checks that the grader finds each technique on a small hand-built position, and that it grades
 * whole puzzles. Each Position starts with no digits placed and every candidate open, and the case
 * then narrows a few cells. For each case, Grader::nextStep must report the expected technique as
 * the first step, with the exact placements and eliminations listed. Both sides are sorted so the
 * order of a step's pairs does not matter. Whole-puzzle grading is checked on the hard fixture, on
 * an almost full grid, and on random minimal puzzles against the solver's solution.
 */
#include "Generator.h"
#include "Grader.h"
#include "Solver.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace velmor;

namespace {

// Row-major cell index: at(4, 4) is 40, the centre cell.
constexpr int at(int row, int column) {
    return row * 9 + column;
}

// Builds a candidate mask by OR-ing the bit of each listed digit; an empty list gives 0.
Mask digits(std::initializer_list<int> list) {
    Mask m = 0;
    for (const int d : list) {
        m = static_cast<Mask>(m | digitBit(d));
    }
    return m;
}

// An open position: no digit placed and every candidate possible, narrowed by hand.
struct Position {
    Cells values{};
    Candidates candidates{};
    // Every cell starts with all candidates, so only the cells a case narrows constrain the
    // grader.
    Position() { candidates.fill(kAllDigits); }

    void set(int cell, std::initializer_list<int> list) { candidates[cell] = digits(list); }
    void remove(int cell, int digit) {
        candidates[cell] = static_cast<Mask>(candidates[cell] & ~digitBit(digit));
    }
    // Leaves `digit` in the given columns of `row` only.
    void onlyInRow(int row, int digit, std::initializer_list<int> columns) {
        // Clears digit from every column of row not listed. For example, onlyInRow(0, 5, {3})
        // leaves 5 only in cell 3, a hidden single.
        for (int c = 0; c < 9; ++c) {
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) {
                remove(at(row, c), digit);
            }
        }
    }
};

using Pairs = std::vector<std::pair<int, int>>;

// Steps are compared after sorting, so the grader may list pairs in any order.
Pairs sorted(Pairs p) {
    std::sort(p.begin(), p.end());
    return p;
}

// Every (cell, digit) for the cells and digits listed.
Pairs each(std::initializer_list<int> cells, std::initializer_list<int> ds) {
    // The cross product of cells and digits, sorted to match sorted step lists.
    Pairs p;
    for (const int c : cells) {
        for (const int d : ds) {
            p.emplace_back(c, d);
        }
    }
    return sorted(p);
}

struct TechniqueCase {
    const char* name;
    Position position;
    Technique technique;
    Pairs placements;
    Pairs eliminations;
};

// Each position is built so that its technique is the first one nextStep reports, with nothing
// easier available.
std::vector<TechniqueCase> techniqueCases() {
    std::vector<TechniqueCase> cases;
    {
        Position p;
        p.onlyInRow(0, 5, {3});
        cases.push_back({"hidden single", p, Technique::Singles, {{at(0, 3), 5}}, {}});
    }
    {
        Position p;
        p.set(at(4, 4), {7});
        cases.push_back({"naked single", p, Technique::Singles, {{at(4, 4), 7}}, {}});
    }
    {
        // Digit 1 is taken out of rows 1 and 2 of box 0, so box 0 holds it only in row 0, and
        // columns 3 to 8 of row 0 lose it.
        Position p; // digit 1 of box 0 only in its first row
        for (const int c : {at(1, 0), at(1, 1), at(1, 2), at(2, 0), at(2, 1), at(2, 2)}) {
            p.remove(c, 1);
        }
        cases.push_back({"pointing",
                         p,
                         Technique::LockedCandidates,
                         {},
                         each({at(0, 3), at(0, 4), at(0, 5), at(0, 6), at(0, 7), at(0, 8)}, {1})});
    }
    {
        // Row 4 holds 2 only in columns 0 to 2, all inside box 3, so rows 3 and 5 of that box lose
        // 2.
        Position p; // digit 2 of row 4 only in box 3
        p.onlyInRow(4, 2, {0, 1, 2});
        cases.push_back({"claiming",
                         p,
                         Technique::LockedCandidates,
                         {},
                         each({at(3, 0), at(3, 1), at(3, 2), at(5, 0), at(5, 1), at(5, 2)}, {2})});
    }
    {
        // Two cells of row 0 in different boxes and columns both hold exactly {1,2}, so the other
        // seven cells of the row lose 1 and 2.
        Position p;
        p.set(at(0, 0), {1, 2});
        p.set(at(0, 4), {1, 2});
        cases.push_back(
            {"naked pair",
             p,
             Technique::Subsets,
             {},
             each({at(0, 1), at(0, 2), at(0, 3), at(0, 5), at(0, 6), at(0, 7), at(0, 8)}, {1, 2})});
    }
    {
        // Three cells of row 0 whose union is {1,2,3}; the other six cells of the row lose those
        // digits.
        Position p;
        p.set(at(0, 0), {1, 2});
        p.set(at(0, 3), {2, 3});
        p.set(at(0, 6), {1, 3});
        cases.push_back(
            {"naked triple",
             p,
             Technique::Subsets,
             {},
             each({at(0, 1), at(0, 2), at(0, 4), at(0, 5), at(0, 7), at(0, 8)}, {1, 2, 3})});
    }
    {
        // The four cells in columns 0, 3, 4 and 6 share the union {1,2,3,4}, so columns 1, 2, 5, 7
        // and 8 of row 0 lose all four digits.
        Position p;
        p.set(at(0, 0), {1, 2});
        p.set(at(0, 3), {2, 3});
        p.set(at(0, 6), {3, 4});
        p.set(at(0, 4), {1, 4});
        cases.push_back({"naked quad",
                         p,
                         Technique::Subsets,
                         {},
                         each({at(0, 1), at(0, 2), at(0, 5), at(0, 7), at(0, 8)}, {1, 2, 3, 4})});
    }
    {
        // Digits 3 and 4 fit only columns 0 and 4 of row 0, so those two cells lose every other
        // digit.
        Position p; // digits 3 and 4 of row 0 only in columns 0 and 4
        p.onlyInRow(0, 3, {0, 4});
        p.onlyInRow(0, 4, {0, 4});
        cases.push_back({"hidden pair",
                         p,
                         Technique::Subsets,
                         {},
                         each({at(0, 0), at(0, 4)}, {1, 2, 5, 6, 7, 8, 9})});
    }
    {
        // Digits 3, 4 and 5 are confined to columns 0, 4 and 8 of row 0, so those cells keep only
        // 3, 4 and 5.
        Position p; // digits 3, 4, 5 of row 0 only in columns 0, 4, 8
        p.onlyInRow(0, 3, {0, 4});
        p.onlyInRow(0, 4, {4, 8});
        p.onlyInRow(0, 5, {0, 8});
        cases.push_back({"hidden triple",
                         p,
                         Technique::Subsets,
                         {},
                         each({at(0, 0), at(0, 4), at(0, 8)}, {1, 2, 6, 7, 8, 9})});
    }
    {
        // Rows 0 and 4 hold 1 only in columns 1 and 7, so the other seven rows lose 1 in those
        // columns: 14 eliminations.
        Position p;
        p.onlyInRow(0, 1, {1, 7});
        p.onlyInRow(4, 1, {1, 7});
        Pairs out;
        for (const int row : {1, 2, 3, 5, 6, 7, 8}) {
            out.emplace_back(at(row, 1), 1);
            out.emplace_back(at(row, 7), 1);
        }
        cases.push_back({"x-wing", p, Technique::Fish, {}, sorted(out)});
    }
    {
        // Rows 0, 3 and 6 hold 1 only within columns 1, 4 and 7, so the other six rows lose it
        // there: 18 eliminations.
        Position p;
        p.onlyInRow(0, 1, {1, 4});
        p.onlyInRow(3, 1, {4, 7});
        p.onlyInRow(6, 1, {1, 7});
        Pairs out;
        for (const int row : {1, 2, 4, 5, 7, 8}) {
            for (const int col : {1, 4, 7}) {
                out.emplace_back(at(row, col), 1);
            }
        }
        cases.push_back({"swordfish", p, Technique::Fish, {}, sorted(out)});
    }
    {
        // Four rows hold 1 only within columns 1, 2, 4 and 7, so the remaining five rows lose it
        // there: 20 eliminations.
        Position p;
        p.onlyInRow(0, 1, {1, 4, 7});
        p.onlyInRow(1, 1, {2, 4, 7});
        p.onlyInRow(4, 1, {1, 2, 4});
        p.onlyInRow(7, 1, {1, 2, 7});
        Pairs out;
        for (const int row : {2, 3, 5, 6, 8}) {
            for (const int col : {1, 2, 4, 7}) {
                out.emplace_back(at(row, col), 1);
            }
        }
        cases.push_back({"jellyfish", p, Technique::Fish, {}, sorted(out)});
    }
    {
        // The pivot at(0,0) {1,2} sees pincer {1,3} in its row and pincer {2,3} in its column.
        // Whichever digit the pivot takes, one pincer is 3, so at(4,5), which sees both pincers,
        // loses 3.
        Position p;
        p.set(at(0, 0), {1, 2});
        p.set(at(0, 5), {1, 3});
        p.set(at(4, 0), {2, 3});
        cases.push_back({"xy-wing", p, Technique::Wings, {}, {{at(4, 5), 3}}});
    }
    {
        // The pivot {1,2,3} sees {1,3} in its row and {2,3} in its box, so one of the three cells
        // is 3. The cells that see all three, at(0,1) and at(0,2), lose 3.
        Position p;
        p.set(at(0, 0), {1, 2, 3});
        p.set(at(0, 5), {1, 3});
        p.set(at(1, 1), {2, 3});
        cases.push_back({"xyz-wing", p, Technique::Wings, {}, each({at(0, 1), at(0, 2)}, {3})});
    }
    {
        // Both rows have 1 in column 1, so one of the far ends at(1,4) and at(5,5) holds 1. The
        // four cells that see both ends lose 1.
        Position p; // a skyscraper: rows 1 and 5 hold digit 1 in two columns each
        p.onlyInRow(1, 1, {1, 4});
        p.onlyInRow(5, 1, {1, 5});
        cases.push_back({"x-chain",
                         p,
                         Technique::Chains,
                         {},
                         each({at(0, 5), at(2, 5), at(3, 4), at(4, 4)}, {1})});
    }
    {
        // The chain {1,2}, {2,3}, {3,4}, {4,1} forces 1 into one of its ends, at(0,0) or at(4,8).
        // at(0,8) and at(4,0), which see both ends, lose 1.
        Position p;
        p.set(at(0, 0), {1, 2});
        p.set(at(0, 4), {2, 3});
        p.set(at(4, 4), {3, 4});
        p.set(at(4, 8), {4, 1});
        cases.push_back({"xy-chain", p, Technique::Chains, {}, each({at(0, 8), at(4, 0)}, {1})});
    }
    return cases;
}

} // namespace

TEST(Grader, TakesEachTechniqueWhenItIsTheEasiestStep) {
    for (const TechniqueCase& c : techniqueCases()) {
        SCOPED_TRACE(c.name);
        const Grader grader(c.position.values, c.position.candidates);
        const auto step = grader.nextStep();
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->technique, c.technique) << techniqueName(step->technique);
        EXPECT_EQ(sorted(step->placements), c.placements);
        EXPECT_EQ(sorted(step->eliminations), c.eliminations);
    }
}

TEST(Grader, ReportsNoStepWhenNothingApplies) {
    const Position open;
    // With every candidate open, no technique has anything to place or remove.
    EXPECT_FALSE(Grader(open.values, open.candidates).nextStep().has_value());
}

TEST(Grader, NeedsGuessingOnTheHardPuzzleButPlacesOnlyTrueDigits) {
    const Cells solution = rowsToCells(kHardSolution);
    Grader grader(rowsToCells(kHardPuzzle));
    const Grade grade = grader.run();
    EXPECT_EQ(grade.hardest, Technique::Guessing);
    EXPECT_FALSE(grade.solved);
    // Guessing is needed, but each placed digit must match the solution, and each open cell must
    // still hold its solution digit as a candidate.
    for (int c = 0; c < 81; ++c) {
        if (grade.grid[c] != 0) {
            EXPECT_EQ(grade.grid[c], solution[c]) << "cell " << c;
        } else {
            EXPECT_TRUE(grader.candidates()[c] & digitBit(solution[c])) << "cell " << c;
        }
    }
}

TEST(Grader, SolvesAnAlmostFullGridWithSingles) {
    Cells puzzle = rowsToCells(kHardSolution);
    // Clearing cells 40 and 0 leaves two naked singles, so the grade is solved in exactly 2 steps.
    puzzle[40] = 0;
    puzzle[0] = 0;
    const Grade grade = gradePuzzle(puzzle);
    EXPECT_TRUE(grade.solved);
    EXPECT_EQ(grade.hardest, Technique::Singles);
    EXPECT_EQ(grade.steps, 2);
    EXPECT_EQ(grade.grid, rowsToCells(kHardSolution));
}

// Every elimination sound: on random minimal puzzles the grader never removes a
// solution digit, and when it finishes its grid is the solver's solution.
TEST(Grader, StepsAreSoundOnRandomPuzzles) {
    // A fixed seed makes the 150 puzzles the same on every run.
    Generator gen(20240601);
    int finished = 0;
    int stuck = 0;
    for (int i = 0; i < 150; ++i) {
        const Cells puzzle = gen.minimalPuzzle(gen.randomSolution());
        const SolveResult solved = solve(puzzle, 2);
        ASSERT_EQ(solved.count, 1);
        const Cells& solution = solved.solutions[0];
        Grader grader(puzzle);
        // Each step is checked against the unique solution before it is applied, so an unsound
        // step fails at the technique that made it.
        while (auto step = grader.nextStep()) {
            for (const auto& [cell, digit] : step->eliminations) {
                ASSERT_NE(solution[cell], digit) << techniqueName(step->technique);
            }
            for (const auto& [cell, digit] : step->placements) {
                ASSERT_EQ(solution[cell], digit) << techniqueName(step->technique);
            }
            grader.apply(*step);
        }
        // A fresh grader's run must agree: a finished grid equals the solution, and a stop is only
        // reported as Guessing.
        const Grade grade = Grader(puzzle).run();
        if (grade.solved) {
            ++finished;
            EXPECT_EQ(grade.grid, solution);
        } else {
            ++stuck;
            EXPECT_EQ(grade.hardest, Technique::Guessing);
        }
    }
    // Random minimal puzzles mostly yield to the ladder, some do not.
    EXPECT_GT(finished, 100);
    // Of the 150 puzzles, at least 101 must finish and at least one must need guessing, so both
    // outcomes are exercised.
    EXPECT_GT(stuck, 0);
}
