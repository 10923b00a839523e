// The cell's spoken name: content first, then the position, for every kind of cell.
#include "CellSpeech.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    TCellSpeechFacts cell;
    std::string name;
};

class CellName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CellName, SaysContentThenRowAndColumn) {
    EXPECT_EQ(CellAccessibleName(GetParam().cell), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellName,
                         ::testing::Values(
                             // column, row, digit, given, marked
                             NameCase{{4, 3, 7, false, false}, "7, row 3 column 4"},
                             NameCase{{1, 9, 5, true, false}, "5 given, row 9 column 1"},
                             NameCase{{9, 1, 2, false, true}, "2 wrong, row 1 column 9"},
                             NameCase{{2, 6, 0, false, false}, "empty, row 6 column 2"},
                             // An empty cell is empty, whatever it remembers about marks or givens.
                             NameCase{{5, 5, 0, false, true}, "empty, row 5 column 5"},
                             NameCase{{5, 5, 0, true, false}, "empty, row 5 column 5"},
                             // A given cannot be wrong: its digit is the puzzle's own.
                             NameCase{{3, 8, 8, true, true}, "8 given, row 8 column 3"}));

} // namespace
