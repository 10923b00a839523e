// The cell's spoken name and description: what it shows in a word or two, and where it
// is for the selected cell, for every kind of cell.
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
                             // column, row, digit, given, marked, selected
                             SpeechCase{{4, 3, 7, false, false, true}, "7", "row 3 column 4"},
                             SpeechCase{{1, 9, 5, true, false, true}, "5 given", "row 9 column 1"},
                             SpeechCase{{9, 1, 2, false, true, true}, "2 wrong", "row 1 column 9"},
                             SpeechCase{{2, 6, 0, false, false, true}, "empty", "row 6 column 2"},
                             // Only the selected cell says where it is; the rest of its row, read
                             // with it, say only what they show.
                             SpeechCase{{2, 6, 0, false, false, false}, "empty", ""},
                             SpeechCase{{4, 3, 7, false, true, false}, "7 wrong", ""},
                             // An empty cell is empty, whatever it remembers about marks or givens.
                             SpeechCase{{5, 5, 0, false, true, false}, "empty", ""},
                             SpeechCase{{5, 5, 0, true, false, false}, "empty", ""},
                             // A given cannot be wrong: its digit is the puzzle's own.
                             SpeechCase{{3, 8, 8, true, true, false}, "8 given", ""}));

} // namespace
