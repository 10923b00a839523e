// Where the arrow keys move the selection: along rows and on into the next or previous
// row for Left and Right, along the column for Up and Down, never onto a given, and
// from no selection to the first cell that takes a digit.
#include "GridFixtures.h"
#include "Navigation.h"
#include "PlayRules.h"
#include "PrintCellPos.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Givens placed so that every way of moving has one to skip or to stop at:
//
//        x: 1 2 3 4 5 6 7 8 9
//   row 1:  G G . . . . . G G    the first cell that takes a digit is [3][1], not [1][3]
//   row 2:  G . . . . . . . .    Right from [7][1] skips [8][1], [9][1] and [1][2]
//   row 3:  . . . . . . . . .
//   row 4:  . . . . G . . . .    [5][4] and [5][5] lie across row 4 and column 5
//   row 5:  . . . . G . . . .
//   rows 6 to 8 take digits
//   row 9:  . . . . G . . G G    the last cell that takes a digit is [7][9]
const std::vector<TCellPos> kGivens = {{1, 1}, {2, 1}, {8, 1}, {9, 1}, {1, 2},
                                       {5, 4}, {5, 5}, {5, 9}, {8, 9}, {9, 9}};

TBoardState fixtureBoard() {
    TBoardState board;
    for (const TCellPos at : kGivens) {
        board.cell[at.x][at.y] = {true, 4, true};
    }
    return board;
}

const char* arrowName(TArrow arrow) {
    switch (arrow) {
    case TArrow::Up:
        return "Up";
    case TArrow::Down:
        return "Down";
    case TArrow::Left:
        return "Left";
    case TArrow::Right:
        return "Right";
    }
    return "?";
}

const TArrow kArrows[] = {TArrow::Up, TArrow::Down, TArrow::Left, TArrow::Right};

} // namespace

TEST(ArrowTarget, MovesToTheNearestCellTakingADigit) {
    struct Case {
        TCellPos from;
        TArrow arrow;
        std::optional<TCellPos> to;
    };
    const Case cases[] = {
        // No selection: every arrow picks the first cell in reading order.
        {{0, 0}, TArrow::Up, TCellPos{3, 1}},
        {{0, 0}, TArrow::Down, TCellPos{3, 1}},
        {{0, 0}, TArrow::Left, TCellPos{3, 1}},
        {{0, 0}, TArrow::Right, TCellPos{3, 1}},
        // Right: along the row, over givens, on into the next row.
        {{3, 1}, TArrow::Right, TCellPos{4, 1}},
        {{4, 4}, TArrow::Right, TCellPos{6, 4}},
        {{7, 1}, TArrow::Right, TCellPos{2, 2}},
        {{9, 8}, TArrow::Right, TCellPos{1, 9}},
        {{7, 9}, TArrow::Right, std::nullopt}, // the last such cell of the board
        {{4, 9}, TArrow::Right, TCellPos{6, 9}},
        // Left: the same way back, into the previous row.
        {{4, 1}, TArrow::Left, TCellPos{3, 1}},
        {{6, 4}, TArrow::Left, TCellPos{4, 4}},
        {{2, 2}, TArrow::Left, TCellPos{7, 1}},
        {{1, 9}, TArrow::Left, TCellPos{9, 8}},
        {{3, 1}, TArrow::Left, std::nullopt}, // the first such cell of the board
        // Down and Up: along the column, over givens, stopping at its end.
        {{3, 1}, TArrow::Down, TCellPos{3, 2}},
        {{5, 3}, TArrow::Down, TCellPos{5, 6}},
        {{5, 6}, TArrow::Up, TCellPos{5, 3}},
        {{5, 8}, TArrow::Down, std::nullopt}, // only a given below
        {{4, 9}, TArrow::Down, std::nullopt}, // no way on into the next column
        {{5, 1}, TArrow::Up, std::nullopt},
        {{1, 3}, TArrow::Up, std::nullopt}, // only givens above
        // A selection kept over a new game may name a given: moves start from there.
        {{9, 1}, TArrow::Right, TCellPos{2, 2}},
        {{9, 1}, TArrow::Left, TCellPos{7, 1}},
        {{1, 2}, TArrow::Left, TCellPos{7, 1}},
        {{5, 4}, TArrow::Up, TCellPos{5, 3}},
        {{5, 4}, TArrow::Down, TCellPos{5, 6}},
        {{5, 5}, TArrow::Up, TCellPos{5, 3}},
        {{5, 9}, TArrow::Up, TCellPos{5, 8}},
        {{8, 9}, TArrow::Left, TCellPos{7, 9}},
        {{9, 9}, TArrow::Right, std::nullopt},
        {{1, 1}, TArrow::Left, std::nullopt},
        {{1, 1}, TArrow::Up, std::nullopt},
        {{1, 1}, TArrow::Down, TCellPos{1, 3}},
    };
    const TBoardState board = fixtureBoard();
    for (const Case& c : cases) {
        std::ostringstream name;
        PrintTo(c.from, &name);
        SCOPED_TRACE(name.str() + " " + arrowName(c.arrow));
        EXPECT_EQ(ArrowTarget(board, c.from, c.arrow), c.to);
    }
}

TEST(ArrowTarget, NeverLandsOnAGivenOrOffTheBoard) {
    const TBoardState board = fixtureBoard();
    std::vector<TCellPos> from = {{0, 0}};
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            from.push_back({x, y});
    for (const TCellPos at : from)
        for (const TArrow arrow : kArrows) {
            const std::optional<TCellPos> to = ArrowTarget(board, at, arrow);
            if (!to)
                continue;
            std::ostringstream name;
            PrintTo(at, &name);
            PrintTo(*to, &name);
            SCOPED_TRACE(name.str() + " " + arrowName(arrow));
            ASSERT_TRUE(to->x >= 1 && to->x <= 9 && to->y >= 1 && to->y <= 9);
            EXPECT_FALSE(board.cell[to->x][to->y].given);
            EXPECT_FALSE(*to == at);
        }
}

TEST(ArrowTarget, NothingOnABoardOfGivensOnly) {
    TBoardState board;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            board.cell[x][y] = {true, 1, true};
    for (const TArrow arrow : kArrows) {
        SCOPED_TRACE(arrowName(arrow));
        EXPECT_EQ(ArrowTarget(board, {0, 0}, arrow), std::nullopt);
        EXPECT_EQ(ArrowTarget(board, {5, 5}, arrow), std::nullopt);
    }
}

TEST(ArrowTarget, RightVisitsEveryCellToFillOnceInReadingOrderAndLeftComesBack) {
    TQJ qj;
    fillSolution(qj);
    const TBoardState board = DealtBoard(qj);
    std::vector<TCellPos> toFill;
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            if (!qj.grid[x][y].isfixed)
                toFill.push_back({x, y});
    ASSERT_LT(toFill.size(), 81u); // givens to pass over

    std::vector<TCellPos> right;
    for (std::optional<TCellPos> at = ArrowTarget(board, {0, 0}, TArrow::Right);
         at && right.size() <= 81; at = ArrowTarget(board, *at, TArrow::Right))
        right.push_back(*at);
    EXPECT_EQ(right, toFill);

    std::vector<TCellPos> left = {toFill.back()};
    for (std::optional<TCellPos> at = ArrowTarget(board, left.back(), TArrow::Left);
         at && left.size() <= 81; at = ArrowTarget(board, *at, TArrow::Left))
        left.insert(left.begin(), *at);
    EXPECT_EQ(left, toFill);
}
