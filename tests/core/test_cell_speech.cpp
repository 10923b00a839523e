// The cell's spoken name and description: what it shows in a word or two, then where it
// is, for every kind of cell.
#include "CellSpeech.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SpeechCase {
    TCellSpeechFacts cell;
    std::string name;
    std::string description;
};

class CellSpeech : public ::testing::TestWithParam<SpeechCase> {};

TEST_P(CellSpeech, SaysContentInTheNameAndThePlaceInTheDescription) {
    EXPECT_EQ(CellAccessibleName(GetParam().cell), GetParam().name);
    EXPECT_EQ(CellAccessibleDescription(GetParam().cell), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellSpeech,
                         ::testing::Values(
                             // column, row, digit, given, marked
                             SpeechCase{{4, 3, 7, false, false}, "7", "row 3 column 4"},
                             SpeechCase{{1, 9, 5, true, false}, "5 given", "row 9 column 1"},
                             SpeechCase{{9, 1, 2, false, true}, "2 wrong", "row 1 column 9"},
                             SpeechCase{{2, 6, 0, false, false}, "empty", "row 6 column 2"},
                             // An empty cell is empty, whatever it remembers about marks or givens.
                             SpeechCase{{5, 5, 0, false, true}, "empty", "row 5 column 5"},
                             SpeechCase{{5, 5, 0, true, false}, "empty", "row 5 column 5"},
                             // A given cannot be wrong: its digit is the puzzle's own.
                             SpeechCase{{3, 8, 8, true, true}, "8 given", "row 8 column 3"}));

} // namespace
