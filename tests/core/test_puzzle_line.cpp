#include "PuzzleLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(PuzzleLine, CharactersListTheGridColumnByColumn) {
    const struct {
        int index; // 0-based character index
        int x, y;
    } cases[] = {
        {0, 1, 1}, {1, 1, 2}, {8, 1, 9}, {9, 2, 1}, {40, 5, 5}, {72, 9, 1}, {79, 9, 8}, {80, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const TCellPos place = PuzzleLinePlace(c.index);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
    // Every index maps to a place that maps back to the same index, so no two indices share a
    // cell.
    for (int index = 0; index < kPuzzleLineLength; ++index) {
        const TCellPos place = PuzzleLinePlace(index);
        EXPECT_EQ(PuzzleLineIndex(place.x, place.y), index);
    }
}

TEST(PuzzleLine, DigitsAreGivensAndLettersCellsToFill) {
    const struct {
        char c;
        int digit;
        bool given;
    } cells[] = {
        {'1', 1, true},  {'5', 5, true},  {'9', 9, true},
        {'A', 1, false}, {'E', 5, false}, {'I', 9, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::string(1, c.c));
        const auto decoded = DecodePuzzleCharacter(c.c);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->digit, c.digit);
        EXPECT_EQ(decoded->given, c.given);
        // Encoding undoes decoding; for example, digit 5 that is not a given gives 'E'.
        EXPECT_EQ(EncodePuzzleCharacter(c.digit, c.given), c.c);
    }
    // Characters just outside '1'..'9' and 'A'..'I', lower-case letters, punctuation and a
    // non-ASCII byte all decode to nothing.
    for (const char c : {'0', ':', '@', 'J', 'a', 'i', '.', ' ', '\0', '\xC1'}) {
        EXPECT_FALSE(DecodePuzzleCharacter(c).has_value()) << static_cast<int>(c);
    }
}
