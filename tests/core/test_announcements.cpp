// The words the game says to a screen reader's user: places, cells, hints, Check
// Error's marks, Restart, a new board, and the joining of several parts into one
// announcement.
#include "Announcements.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(Announcements, Texts) {
    struct Case {
        const char* what;
        std::string said;
        std::string expected;
    };
    const Case cases[] = {
        // Rows before columns, although cells are addressed column first.
        {"place", SpokenPlace({4, 1}), "row 1 column 4"},
        {"place, bottom left", SpokenPlace({1, 9}), "row 9 column 1"},
        {"cell showing nothing", SpokenCell(0, {3, 2}), "empty, row 2 column 3"},
        {"hint", SpokenHint(TCellPos{1, 2}, 4), "hint 4, row 2 column 1"},
        {"hint with no empty cell", SpokenHint(std::nullopt, 0), "no empty cell"},
        {"hint's own word", SpokenHintWord(), "hint"},
        {"no wrong cells", SpokenWrongCells({}), ""},
        {"one wrong cell", SpokenWrongCells({{7, 5}}), "1 wrong: row 5 column 7"},
        // WrongCells lists column by column; they are said row by row.
        {"wrong cells in reading order", SpokenWrongCells({{1, 3}, {2, 1}, {4, 2}, {9, 2}}),
         "4 wrong: row 1 column 2, row 2 column 4, row 2 column 9, row 3 column 1"},
        {"restart emptying nothing", SpokenRestart(0), "no cells emptied"},
        {"restart emptying one cell", SpokenRestart(1), "1 cell emptied"},
        {"restart emptying several", SpokenRestart(12), "12 cells emptied"},
        {"new board with its level", SpokenNewBoard("Easy", 45), "Easy, 45 empty cells"},
        {"new board, level heard otherwise", SpokenNewBoard(std::nullopt, 45), "45 empty cells"},
        {"new board with one empty cell", SpokenNewBoard("Hard", 1), "Hard, 1 empty cell"},
        {"one empty cell, no level", SpokenNewBoard(std::nullopt, 1), "1 empty cell"},
        {"an opened board with every cell filled", SpokenNewBoard(std::nullopt, 0),
         "0 empty cells"},
        {"no selection", SpokenNoSelection(), "no cell selected"},
        {"marks cleared", SpokenMarksCleared(), "marks cleared"},
        {"parts joined", JoinSpoken({SpokenCell(7, {4, 1}), SpokenMarksCleared()}),
         "7, row 1 column 4, marks cleared"},
        // A part left out (the screen reader says it) leaves no comma behind.
        {"empty parts skipped", JoinSpoken({"", "hint", "", "", "marks cleared", ""}),
         "hint, marks cleared"},
        {"only empty parts", JoinSpoken({"", SpokenWrongCells({})}), ""},
        {"no parts", JoinSpoken({}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.said, c.expected) << c.what;
}

TEST(Announcements, EveryDigitIsSaidAsItself) {
    const std::vector<std::string> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(SpokenCell(digit, {9, 6}), digits[digit - 1] + ", row 6 column 9");
}
