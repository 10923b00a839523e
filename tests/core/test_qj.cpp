#include "ConvertError.h"
#include "GridFixtures.h"
#include "QJ.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

// Loads a line whose last character is bad, so parsing stops there before the
// shuffle and leaves the first 80 cells exactly as the line says.
TQJ parseFirst80(std::string line) {
    line[80] = '?';
    TQJ qj;
    EXPECT_THROW(qj.LoadFromLine(line), EConvertError);
    return qj;
}

} // namespace

TEST(QJParse, ReadsTheLineColumnByColumn) {
    std::string line(81, 'A');
    line[9] = '7';  // character 10: column 2, top row
    line[1] = 'C';  // character 2: column 1, row 2
    line[79] = '4'; // character 80: column 9, row 8
    const TQJ qj = parseFirst80(line);
    EXPECT_EQ(qj.grid[2][1].value, 7);
    EXPECT_TRUE(qj.grid[2][1].isfixed);
    EXPECT_EQ(qj.grid[1][2].value, 3);
    EXPECT_FALSE(qj.grid[1][2].isfixed);
    EXPECT_EQ(qj.grid[9][8].value, 4);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            EXPECT_EQ(qj.grid[x][y].x, x);
            EXPECT_EQ(qj.grid[x][y].y, y);
        }
    }
}

TEST(QJParse, LettersDigitsAndBadCharacters) {
    struct Case {
        char ch;
        bool fails;
        bool isfixed;
        int value;
    };
    const Case cases[] = {
        {'A', false, false, 1}, {'I', false, false, 9}, {'1', false, true, 1},
        {'9', false, true, 9},  {'0', false, true, 0},  {'a', true, true, 0},
        {'J', true, true, 0},   {' ', true, true, 0},   {'-', true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.ch));
        std::string line(81, 'E');
        line[40] = c.ch; // column 5, row 5
        line[80] = '?';
        TQJ qj;
        qj.grid[5][5].value = 6; // old content, kept by a failing cell
        qj.grid[6][1].value = 8; // a cell after the failing one keeps its old content
        try {
            qj.LoadFromLine(line);
            FAIL() << "the closing '?' must fail";
        } catch (const EConvertError& error) {
            const std::string expected = c.fails ? std::string(1, c.ch) : "?";
            EXPECT_EQ(error.text(), expected);
            EXPECT_EQ(std::string(error.what()), "'" + expected + "' is not a valid integer value");
        }
        EXPECT_EQ(qj.grid[5][5].isfixed, c.isfixed);
        EXPECT_EQ(qj.grid[5][5].value, c.fails ? 6 : c.value);
        EXPECT_EQ(qj.grid[6][1].value, c.fails ? 8 : 5);
        EXPECT_EQ(qj.grid[4][9].value, 5); // cells before the failure are parsed
    }
}

TEST(QJParse, ShortLineFailsWithAnEmptyText) {
    TQJ qj;
    try {
        qj.LoadFromLine(solutionLine().substr(0, 20));
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'' is not a valid integer value");
    }
    EXPECT_EQ(qj.grid[3][2].value, solutionDigit(3, 2)); // character 20
    EXPECT_TRUE(qj.grid[3][3].isfixed);                  // the failing cell is a given
    EXPECT_EQ(qj.grid[3][3].value, 0);
}

TEST(QJParse, ExtraCharactersAreNeverRead) {
    TQJ qj;
    EXPECT_NO_THROW(qj.LoadFromLine(solutionLine(3) + "xyz"));
    EXPECT_TRUE(isValidSolution(qj));
    EXPECT_EQ(givenCount(qj), 54);
}

TEST(QJShuffle, APassFromStateZeroExchangesRowsOneAndThree) {
    TQJ qj;
    fillSolution(qj);
    const TQJ before = qj;
    SetRandomState(0);
    qj.ShufflePasses(1);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int from = y == 1 ? 3 : y == 3 ? 1 : y;
            EXPECT_EQ(qj.grid[x][y].value, before.grid[x][from].value) << x << "," << y;
            EXPECT_EQ(qj.grid[x][y].isfixed, before.grid[x][from].isfixed) << x << "," << y;
            EXPECT_EQ(qj.grid[x][y].x, x);
            EXPECT_EQ(qj.grid[x][y].y, y);
        }
    }
    EXPECT_EQ(RandomState(), 3698175007u); // three draws, as for every row pass
}

namespace {

// What one shuffle pass did to the grid: two rows, two columns or two digits exchanged.
enum class Exchange { Rows, Columns, Digits };
struct Pass {
    Exchange what;
    int i, j;
};

// `before` with one pass applied, worked out from what the pass exchanges: rows and
// columns carry their given flags along, digits leave them in place.
TQJ applied(const TQJ& before, const Pass& pass) {
    TQJ after = before;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            TNode& node = after.grid[x][y];
            const TNode* from = &before.grid[x][y];
            if (pass.what == Exchange::Rows && (y == pass.i || y == pass.j)) {
                from = &before.grid[x][pass.i + pass.j - y];
            } else if (pass.what == Exchange::Columns && (x == pass.i || x == pass.j)) {
                from = &before.grid[pass.i + pass.j - x][y];
            }
            node.value = from->value;
            node.isfixed = from->isfixed;
            if (pass.what == Exchange::Digits && (node.value == pass.i || node.value == pass.j)) {
                node.value = pass.i + pass.j - node.value;
            }
        }
    }
    return after;
}

// The generator's formula, for following its state without drawing.
constexpr std::uint32_t kMultiplier = 134775813u;
std::uint32_t stepsAfter(std::uint32_t state, int steps) {
    for (int i = 0; i < steps; ++i) {
        state = state * kMultiplier + 1u;
    }
    return state;
}

} // namespace

TEST(QJShuffle, EachKindAndEachPairOfPlacesFromAKnownState) {
    // The seven passes that follow state 7127, one row of the table each: every kind
    // 1..7 and every (a, b) pair comes up, and the digit pass, which draws a and b
    // without using them, draws p = q = 5.
    const struct {
        int kind, a, b;
        Pass pass;
    } passes[] = {
        {5, 1, 3, {Exchange::Columns, 4, 6}}, {4, 1, 2, {Exchange::Columns, 1, 2}},
        {1, 3, 1, {Exchange::Rows, 3, 1}},    {2, 2, 3, {Exchange::Rows, 5, 6}},
        {7, 3, 2, {Exchange::Digits, 5, 6}},  {3, 3, 2, {Exchange::Rows, 9, 8}},
        {6, 2, 1, {Exchange::Columns, 8, 7}},
    };
    TQJ qj;
    fillSolution(qj);
    SetRandomState(7127);
    for (const auto& row : passes) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + ", a " + std::to_string(row.a) + ", b " +
                     std::to_string(row.b));
        const TQJ expected = applied(qj, row.pass);
        qj.ShufflePasses(1);
        EXPECT_TRUE(sameGrid(qj.grid, expected.grid));
        qj = expected; // the next row starts from the right grid even after a failure
    }
    // Three draws for each row or column pass, five for the digit pass.
    EXPECT_EQ(RandomState(), stepsAfter(7127, 6 * 3 + 5));
}

TEST(QJShuffle, ANewGameIsExactlyTwoHundredPasses) {
    // The line's grid before any shuffle: its letters are at positions 4, 8, ...
    const std::string line = solutionLine(4);
    TQJ start;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            start.grid[x][y] = TNode{x, y, solutionDigit(x, y), ((x - 1) * 9 + y) % 4 != 0};
        }
    }
    TQJ game;
    game.LoadFromLine(line);
    const std::uint32_t end = RandomState();

    // The shuffle reseeded from the clock, then drew 600 to 1000 times. Walk back from
    // the final state through each possible seed and replay 200 single passes from
    // it: exactly one seed gives back both the final state and the game.
    std::uint32_t inverse = kMultiplier; // kMultiplier * inverse == 1 (mod 2^32)
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - kMultiplier * inverse;
    }
    int seeds = 0;
    std::uint32_t seed = end;
    for (int draws = 1; draws <= 1000; ++draws) {
        seed = (seed - 1u) * inverse;
        if (draws < 600) {
            continue;
        }
        TQJ replay = start;
        SetRandomState(seed);
        for (int pass = 0; pass < 200; ++pass) {
            replay.ShufflePasses(1);
        }
        seeds += RandomState() == end && sameGrid(replay.grid, game.grid) ? 1 : 0;
    }
    EXPECT_EQ(seeds, 1);
}

namespace {

// Replays one pass's draws from `state` and reports its kind and, for kind 7, the
// two digit draws p and q before the pair rule.
struct Draws {
    int kind, p, q;
};
Draws drawsFrom(std::uint32_t state) {
    SetRandomState(state);
    Draws d{RandomBelow(7) + 1, 0, 0};
    RandomBelow(3);
    RandomBelow(2);
    if (d.kind == 7) {
        d.p = RandomBelow(9) + 1;
        d.q = RandomBelow(9) + 1;
    }
    return d;
}

// The two digits a pass exchanged throughout the grid, or nothing when the pass
// was a row or column exchange (those move given flags and change different pairs
// of digits in different cells).
std::optional<std::pair<int, int>> digitExchange(const TQJ& before, const TQJ& after) {
    std::optional<std::pair<int, int>> pair;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TNode& was = before.grid[x][y];
            const TNode& is = after.grid[x][y];
            if (was.isfixed != is.isfixed) {
                return std::nullopt;
            }
            if (was.value != is.value) {
                const std::pair<int, int> changed = std::minmax(was.value, is.value);
                if (pair && *pair != changed) {
                    return std::nullopt;
                }
                pair = changed;
            }
        }
    }
    return pair;
}

} // namespace

TEST(QJShuffle, EqualDigitDrawsExchangeTheNextDigit) {
    const std::map<int, std::pair<int, int>> expected = {{9, {1, 9}}, {4, {4, 5}}, {1, {1, 2}}};
    for (const auto& [digit, pair] : expected) {
        std::uint32_t state = 0;
        while (!(drawsFrom(state).kind == 7 && drawsFrom(state).p == digit &&
                 drawsFrom(state).q == digit)) {
            ++state;
            ASSERT_LT(state, 1u << 20) << "no state draws p = q = " << digit;
        }
        TQJ qj;
        fillSolution(qj);
        const TQJ before = qj;
        SetRandomState(state);
        qj.ShufflePasses(1);
        EXPECT_EQ(digitExchange(before, qj), pair) << "p = q = " << digit;
    }
}

TEST(QJShuffle, DigitPairsComeUpWithTheirProbabilities) {
    // Over many digit exchanges, neighbouring pairs (1-2 ... 8-9, 9-1) come up with
    // probability 3/81 and every other pair with 2/81.
    std::map<std::pair<int, int>, int> counts;
    int exchanges = 0;
    SetRandomState(2024);
    TQJ qj;
    fillSolution(qj);
    // One pass in seven exchanges digits; a shuffle that stops doing so fails here
    // rather than hanging.
    for (int passes = 0; exchanges < 81 * 2000; ++passes) {
        ASSERT_LT(passes, 81 * 2000 * 7 * 2);
        const TQJ before = qj;
        qj.ShufflePasses(1);
        if (const auto pair = digitExchange(before, qj)) {
            ++counts[*pair];
            ++exchanges;
        }
    }
    ASSERT_EQ(counts.size(), 36u);
    for (const auto& [pair, count] : counts) {
        const bool neighbours =
            pair.second - pair.first == 1 || (pair.first == 1 && pair.second == 9);
        const double expected = exchanges * (neighbours ? 3.0 : 2.0) / 81.0;
        EXPECT_NEAR(count, expected, expected * 0.1) << pair.first << "-" << pair.second;
    }
}

TEST(QJShuffle, KeepsTheSolutionValidAndTheGivenCount) {
    TQJ qj;
    for (int game = 0; game < 50; ++game) {
        qj.LoadFromLine(solutionLine(4));
        EXPECT_TRUE(isValidSolution(qj));
        EXPECT_EQ(givenCount(qj), 61);
        for (int round = 0; round < 20; ++round) {
            qj.Shuffle(200);
        }
        EXPECT_TRUE(isValidSolution(qj));
        EXPECT_EQ(givenCount(qj), 61);
    }
}

TEST(QJShuffle, CountsBelowOneOnlyReseed) {
    for (int count : {0, -5}) {
        TQJ qj;
        fillSolution(qj);
        const TQJ before = qj;
        SetRandomState(0);
        qj.Shuffle(count);
        EXPECT_NE(RandomState(), 0u) << "reseeded from the clock";
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                EXPECT_EQ(qj.grid[x][y].value, before.grid[x][y].value);
                EXPECT_EQ(qj.grid[x][y].isfixed, before.grid[x][y].isfixed);
            }
        }
    }
}
