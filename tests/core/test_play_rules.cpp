// The rules of play over board snapshots: solved, wrong entries, the hint's cell and
// typed characters.
#include "GridFixtures.h"
#include "PlayRules.h"
#include "PrintCellPos.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The fixture solution as freshly dealt: givens show their digit; every other cell
// shows nothing but remembers its solution digit.
TBoardState dealtBoard() {
    TQJ qj;
    fillSolution(qj);
    return DealtBoard(qj);
}

// Every cell showing its solution digit.
TBoardState solvedBoard() {
    TBoardState board = dealtBoard();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            board.cell[x][y].showsDigit = true;
    return board;
}

// [1][1] and [2][1] take digits (solutions 1 and 2); [3][1] is a given.
void show(TBoardState& board, int x, int y, int digit) {
    board.cell[x][y].showsDigit = digit != 0;
    board.cell[x][y].value = digit;
}

} // namespace

TEST(PlayRules, SolvedOnlyWhenEveryCellShowsItsSolution) {
    struct Case {
        const char* name;
        std::function<TBoardState()> board;
        bool solved;
    };
    const Case cases[] = {
        // Every cell remembers its solution after a deal: that is no solution yet.
        {"freshly dealt", dealtBoard, false},
        {"one right digit typed",
         [] {
             TBoardState b = dealtBoard();
             show(b, 1, 1, 1);
             return b;
         },
         false},
        {"all shown", solvedBoard, true},
        {"last cell remembers but shows nothing",
         [] {
             TBoardState b = solvedBoard();
             b.cell[9][9].showsDigit = false;
             return b;
         },
         false},
        {"one wrong digit",
         [] {
             TBoardState b = solvedBoard();
             show(b, 2, 1, 7);
             return b;
         },
         false},
        {"a given shows a wrong digit",
         [] {
             TBoardState b = solvedBoard();
             show(b, 3, 1, 4);
             return b;
         },
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSolved(c.board()), c.solved) << c.name;
}

TEST(PlayRules, WrongCellsAreRememberedDigitsOtherThanTheSolution) {
    TBoardState board = dealtBoard();
    EXPECT_TRUE(WrongCells(board).empty()); // remembered solutions are no errors

    show(board, 2, 1, 7);       // wrong
    show(board, 1, 1, 0);       // emptied: 0 is never wrong
    show(board, 1, 2, 9);       // wrong, and before [2][1] column by column
    show(board, 3, 1, 5);       // a given showing a wrong digit (from a file)
    board.cell[5][5].value = 8; // remembered but not shown still counts
    board.cell[5][5].showsDigit = false;
    const std::vector<TCellPos> expected = {{1, 2}, {2, 1}, {3, 1}, {5, 5}};
    EXPECT_EQ(WrongCells(board), expected);
}

TEST(PlayRules, HintGoesToTheFirstCellShowingNothingInReadingOrder) {
    struct Case {
        const char* name;
        std::vector<TCellPos> blank; // cells made to show nothing on a solved board
        std::optional<TCellPos> hint;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"row before column", {{1, 2}, {9, 1}}, TCellPos{9, 1}},
        {"left first within a row", {{7, 4}, {2, 4}}, TCellPos{2, 4}},
        {"last cell", {{9, 9}}, TCellPos{9, 9}},
    };
    for (const Case& c : cases) {
        TBoardState board = solvedBoard();
        for (const TCellPos at : c.blank)
            board.cell[at.x][at.y].showsDigit = false; // still remembers its digit
        EXPECT_EQ(FirstEmptyCell(board), c.hint) << c.name;
    }
    // A wrong digit is no empty cell.
    TBoardState board = solvedBoard();
    show(board, 1, 1, 5);
    EXPECT_EQ(FirstEmptyCell(board), std::nullopt);
}

TEST(PlayRules, TypedCharacters) {
    struct Case {
        TCellPos selection;
        char32_t key;
        bool reacts;
        int digit;
    };
    const Case cases[] = {
        {{0, 0}, U'5', false, 0},     // no selection: nothing at all
        {{0, 3}, U'5', false, 0},     //
        {{1, 1}, U'5', true, 5},      // a cell to fill
        {{2, 1}, U'1', true, 1},      // lowest digit
        {{2, 1}, U'9', true, 9},      // highest digit
        {{1, 1}, U'0', true, 0},      // no digit, but marks cleared and solved checked
        {{1, 1}, U'a', true, 0},      //
        {{1, 1}, U' ', true, 0},      //
        {{1, 1}, U'\uFF15', true, 0}, // a full-width five is no digit key
        {{3, 1}, U'5', true, 0},      // a given keeps its digit
        {{10, 1}, U'5', true, 0},     // off the board
        {{1, 0}, U'5', true, 0},      //
    };
    const TBoardState board = dealtBoard();
    for (const Case& c : cases) {
        const TKeyOutcome outcome = TypedCharacter(board, c.selection, c.key);
        EXPECT_EQ(outcome.reacts, c.reacts)
            << c.selection.x << "," << c.selection.y << " " << static_cast<unsigned>(c.key);
        EXPECT_EQ(outcome.digit, c.digit)
            << c.selection.x << "," << c.selection.y << " " << static_cast<unsigned>(c.key);
    }
}

TEST(PlayRules, DealtBoardShowsTheGivensAndRemembersEverySolution) {
    TQJ qj;
    fillSolution(qj);
    qj.grid[4][6] = TNode{4, 6, 0, true};  // a given holding 0 (from a puzzle line) shows "0"
    qj.grid[6][4] = TNode{6, 4, 0, false}; // a cell to fill that the grid holds no digit for
    const TBoardState board = DealtBoard(qj);
    EXPECT_TRUE(sameGrid(board.grid, qj.grid));
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const TCellState& cell = board.cell[x][y];
            EXPECT_EQ(cell.given, qj.grid[x][y].isfixed);
            EXPECT_EQ(cell.showsDigit, qj.grid[x][y].isfixed);
            EXPECT_EQ(cell.value, qj.grid[x][y].value);
        }
    EXPECT_TRUE(board.cell[3][1].showsDigit); // a given of the fixture
    EXPECT_EQ(board.cell[3][1].value, solutionDigit(3, 1));
    EXPECT_FALSE(board.cell[1][1].showsDigit); // a cell to fill: shows nothing...
    EXPECT_EQ(board.cell[1][1].value, 1);      // ...but remembers its solution
}

TEST(PlayRules, EmptyAndEnteredCellsAreCountedByWhatCellsShow) {
    // The fixture deals 17 givens: (x + 2y) % 5 == 0 holds twice a row, once in row 5.
    TQJ qj;
    fillSolution(qj);
    ASSERT_EQ(givenCount(qj), 17);
    struct Case {
        const char* name;
        std::function<TBoardState()> board;
        int empty;
        int entered;
    };
    const Case cases[] = {
        // Cells to fill remember their solution after a deal, yet count as empty.
        {"freshly dealt", dealtBoard, 64, 0},
        {"one right and one wrong digit",
         [] {
             TBoardState b = dealtBoard();
             show(b, 1, 1, 1);
             show(b, 2, 1, 7);
             return b;
         },
         62, 2},
        {"a digit typed, then emptied",
         [] {
             TBoardState b = dealtBoard();
             show(b, 1, 1, 5);
             show(b, 1, 1, 0);
             return b;
         },
         64, 0},
        {"all shown", solvedBoard, 0, 64},
        {"shown but one, which still remembers its digit",
         [] {
             TBoardState b = solvedBoard();
             b.cell[9][9].showsDigit = false;
             return b;
         },
         1, 63},
        // Givens are never entered, whatever they show; one showing nothing is empty.
        {"a given shows another digit",
         [] {
             TBoardState b = dealtBoard();
             show(b, 3, 1, 4);
             return b;
         },
         64, 0},
        {"a given shows nothing",
         [] {
             TBoardState b = dealtBoard();
             b.cell[3][1].showsDigit = false;
             return b;
         },
         65, 0},
        {"nothing dealt yet", [] { return TBoardState{}; }, 81, 0},
    };
    for (const Case& c : cases) {
        const TBoardState board = c.board();
        EXPECT_EQ(EmptyCount(board), c.empty) << c.name;
        EXPECT_EQ(EnteredCount(board), c.entered) << c.name;
    }
}
