#include "Solver.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(Solver, FindsTheOneSolutionOfAHardPuzzle) {
    const SolveResult result = solve(rowsToCells(kHardPuzzle), 2);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.solutions[0], rowsToCells(kHardSolution));
    EXPECT_TRUE(hasUniqueSolution(rowsToCells(kHardPuzzle)));
}

TEST(Solver, CountsBothSolutionsOfADeadlyRectangle) {
    // Empty four cells of two rows of one band whose digits swap within two columns:
    // the givens then admit exactly the solution and its swapped twin.
    const Cells solution = rowsToCells(kHardSolution);
    Cells puzzle = solution;
    bool found = false;
    for (int r1 = 0; r1 < 9 && !found; ++r1) {
        for (int r2 = r1 + 1; r2 < r1 / 3 * 3 + 3 && !found; ++r2) {
            for (int c1 = 0; c1 < 9 && !found; ++c1) {
                for (int c2 = c1 + 1; c2 < 9 && !found; ++c2) {
                    if (solution[r1 * 9 + c1] == solution[r2 * 9 + c2] &&
                        solution[r1 * 9 + c2] == solution[r2 * 9 + c1]) {
                        for (const int c : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) {
                            puzzle[c] = 0;
                        }
                        found = true;
                    }
                }
            }
        }
    }
    ASSERT_TRUE(found);
    const SolveResult result = solve(puzzle, 5);
    EXPECT_EQ(result.count, 2);
    EXPECT_NE(result.solutions[0], result.solutions[1]);
    for (const Cells& s : result.solutions) {
        EXPECT_TRUE(isCompleteSolution(s));
    }
    EXPECT_TRUE(result.solutions[0] == solution || result.solutions[1] == solution);
    EXPECT_FALSE(hasUniqueSolution(puzzle));
}

TEST(Solver, StopsCountingAtTheLimit) {
    EXPECT_EQ(solve(Cells{}, 2).count, 2);
    EXPECT_EQ(solve(Cells{}, 1).count, 1);
    EXPECT_TRUE(isCompleteSolution(solve(Cells{}, 1).solutions[0]));
}

TEST(Solver, ReportsNoSolution) {
    struct Case {
        const char* name;
        std::string_view rows;
    };
    const Case cases[] = {
        // Row 1 needs a 9 in its last cell, but that column already has one.
        {"forced clash", "12345678."
                         "........9"
                         "........."
                         "........."
                         "........."
                         "........."
                         "........."
                         "........."
                         "........."},
        {"givens clash in a box", "1........"
                                  ".1......."
                                  "........."
                                  "........."
                                  "........."
                                  "........."
                                  "........."
                                  "........."
                                  "........."},
        // The hard puzzle with a wrong given that clashes with no other given.
        {"wrong given", "84......."
                        "..36....."
                        ".7..9.2.."
                        ".5...7..."
                        "....457.."
                        "...1...3."
                        "..1....68"
                        "..85...1."
                        ".9....4.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(solve(rowsToCells(c.rows), 2).count, 0);
    }
}

TEST(Board, PuzzleLinesListCellsColumnByColumn) {
    // Line character k is column k / 9, row k % 9; the solution grid written that way.
    const Cells solution = rowsToCells(kHardSolution);
    std::string line;
    for (int k = 0; k < 81; ++k) {
        const int cell = (k % 9) * 9 + k / 9;
        const bool given = k % 4 == 0;
        line += static_cast<char>(given ? '0' + solution[cell] : 'A' + solution[cell] - 1);
    }
    const auto parsed = parsePuzzleLine(line);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->solution, solution);
    EXPECT_EQ(parsed->givens[0], 8);  // k = 0: column 1, row 1
    EXPECT_EQ(parsed->givens[36], 3); // k = 4: column 1, row 5
    EXPECT_EQ(parsed->givens[9], 0);  // k = 1 is a letter
    EXPECT_EQ(countGivens(parsed->givens), 21);
    EXPECT_EQ(formatPuzzleLine(parsed->givens, parsed->solution), line);

    // A copy of `text` with its first character replaced.
    const auto withFirst = [](const std::string& text, char first) {
        std::string changed = text;
        changed[0] = first;
        return changed;
    };

    // The command-line tools also take "0" and "." for cells to fill.
    std::string plain = line;
    for (std::size_t k = 0; k < plain.size(); ++k) {
        if (plain[k] >= 'A') {
            plain[k] = k % 2 == 0 ? '.' : '0';
        }
    }
    EXPECT_EQ(parseGivens(line), parsed->givens);
    EXPECT_EQ(parseGivens(plain), parsed->givens);
    EXPECT_FALSE(parseGivens(plain.substr(1)).has_value());
    EXPECT_FALSE(parseGivens(withFirst(plain, 'a')).has_value());

    for (const std::string& bad : {line.substr(1), line + "A", withFirst(line, '0'),
                                   withFirst(line, 'a'), withFirst(line, 'J')}) {
        EXPECT_FALSE(parsePuzzleLine(bad).has_value()) << bad;
    }
}

TEST(Board, RecognisesCompleteSolutions) {
    Cells grid = rowsToCells(kHardSolution);
    EXPECT_TRUE(isCompleteSolution(grid));
    std::swap(grid[0], grid[1]); // rows still fine, columns and box not
    EXPECT_FALSE(isCompleteSolution(grid));
    EXPECT_FALSE(isCompleteSolution(rowsToCells(kHardPuzzle)));
    EXPECT_TRUE(isConsistent(rowsToCells(kHardPuzzle)));
}
