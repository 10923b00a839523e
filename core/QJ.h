// The puzzle grid: the solution digit and given flag of each of the 81 cells of the
// game in progress, addressed grid[x][y] with x the column (1 = left) and y the row
// (1 = top), both 1..9; index 0 is unused. A new game fills it from a puzzle line and
// disguises it with random transformations that keep it a valid solution. The puzzle
// line format is described in PuzzleLine.h.
#pragma once

#include "Random.h"

#include <array>
#include <string_view>

struct TNode {
    int x = 0;
    int y = 0;
    int value = 0;        // solution digit 1..9
    bool isfixed = false; // a given, shown from the start and locked
};

class TQJ {
public:
    static constexpr int kShufflePasses = 200;

    std::array<std::array<TNode, 10>, 10> grid{};

    // Replaces all 81 nodes from a puzzle line, then shuffles 200 times. Characters
    // after the 81st are never read. A character outside the format is read as a
    // given holding that character converted to an integer, so "0" gives a given with
    // value 0. Throws EConvertError on a character that is neither "A".."I" nor
    // "0".."9", or on a missing one in a short line. Nodes before the failing one keep
    // what they were given, the failing node is already marked as a given, the rest
    // keep their old content, and no shuffle takes place.
    void LoadFromLine(std::string_view line);

    // Reseeds the generator, then applies `count` random solution-preserving
    // transformations (row exchange within a band, column exchange within a stack,
    // exchange of two digits). A count below 1 only reseeds.
    void Shuffle(int count);

    // The passes of a shuffle without its reseed, drawing from the generator's
    // current state; Shuffle is ReseedRandom followed by this.
    void ShufflePasses(int count);

private:
    void swapRows(int y1, int y2);
    void swapColumns(int x1, int x2);
    void swapDigits(int p, int q);
};
