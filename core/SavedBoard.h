// Saved boards: the text file in which a game in progress is kept, its encoding from
// the grid, the shown digits and the level, and its decoding back into them.
//
// The file is plain single-byte text of exactly four lines, each ended by CR LF
// (bytes 13 10), the last one included; no byte-order mark, header or version:
//
//   line 1  the solution digit of every cell, "1".."9", or "0" where the grid holds none
//   line 2  the given flag of every cell: "1" a given, "0" a cell to fill
//   line 3  the digit every cell shows, givens included; "0" where it shows nothing
//   line 4  the level number in decimal, "-" in front of a negative one
//
// Lines 1 to 3 have 81 characters each and list the cells column by column: cell
// [x][y] (x the column from the left, y the row from the top, both 1..9) is character
// p = (x - 1) * 9 + y. A board with a one-digit level is 3 * 83 + 3 = 252 bytes.
//
// Reading is more lenient than writing: CR LF, a lone LF and a lone CR each end a
// line; lines after the fourth are ignored; a line the file lacks reads as empty; of
// lines 1 to 3 only the first 81 characters count, and a missing character reads as
// empty. Each character of line 1 is converted with StrToInt (so only "0".."9" pass);
// on line 2 exactly "0" makes a cell to fill and anything else, a missing character
// included, a given; on line 3 "0" means nothing shown and any other character is
// converted with StrToInt; line 4 is converted whole with StrToInt.
//
// The reader never looks at more than the first 64 KiB of a file and never keeps more
// than 81 characters of lines 1 to 3, or of line 4 more than its leading blanks and
// 255 characters after them, so a huge or endless file costs a bounded amount of time
// and memory. Whatever lies beyond 64 KiB is treated as if the file ended there. Line 4
// may start with any number of blanks, which StrToInt skips: 300 blanks and then "2"
// is level 2. A line 4 that goes on for more than 255 characters after its blanks, or
// is still unfinished at 64 KiB, cannot be a level and fails conversion. A failing
// line 4 longer than 255 characters is reported with its first 255 and "...".
#pragma once

#include "BoardState.h"
#include "QJ.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The digit each cell shows, addressed [x][y] like the grid (index 0 unused); 0 for a
// cell that shows nothing.
using TShownDigits = std::array<std::array<int, 10>, 10>;

// The complete file: four lines, each followed by CR LF. Digits are written in
// decimal as they are; the game's cells and grid only ever hold 0..9.
std::string EncodeSavedBoard(const TQJ& qj, const TShownDigits& shown, int level);

// The file for a board in play: the grid it was dealt, and the value of every cell
// that shows a digit (0 for one that shows nothing).
std::string EncodeSavedBoard(const TBoardState& board, int level);

// Lines 1 to 4 as the reader keeps them.
struct TSavedBoardLines {
    std::array<std::string, 4> line; // line[0] is line 1
    bool levelTooLong = false;       // line 4 went on beyond what is kept
};

// Splits the beginning of a file into its first four lines, taking the file piece by
// piece so that the caller never has to hold more of it than one piece.
class TSavedBoardReader {
public:
    static constexpr std::size_t kByteLimit = 64 * 1024;
    static constexpr std::size_t kCellCount = 81;
    // Characters of line 4 kept after its leading blanks, and shown of a failing one.
    static constexpr std::size_t kLevelLimit = 255;

    // Takes the next bytes of the file. Returns false once it wants no more: the
    // fourth line has ended or grown too long, or kByteLimit bytes have been taken.
    // Bytes offered after that are ignored.
    bool feed(std::string_view bytes);

    bool done() const { return done_; }
    std::size_t bytesTaken() const { return taken_; }
    const TSavedBoardLines& lines() const { return lines_; }

private:
    void endLine();

    TSavedBoardLines lines_;
    std::size_t current_ = 0; // index of the line being read, 4 once four have ended
    std::size_t taken_ = 0;
    bool afterCr_ = false;        // the last byte was a CR, so an LF right after it is skipped
    std::size_t levelBlanks_ = 0; // leading blanks of line 4 so far
    bool done_ = false;
};

// A decoded board, complete: nothing is handed back unless every line converted.
struct TSavedBoard {
    decltype(TQJ::grid) grid{}; // solution digits and given flags; x, y set to each place
    TShownDigits shown{};       // line 3, 0..9
    int level = 0;
};

// The board an opened saved board shows: its grid dealt, then every cell showing its
// shown digit (0: nothing).
TBoardState OpenedBoard(const TSavedBoard& saved);

// Converts the lines in the order line 1 (cell by cell, in file order, with the given
// flag of line 2 beside each), line 3, line 4, so that of several bad texts the first
// in that order is reported. Throws EConvertError.
TSavedBoard DecodeSavedBoard(const TSavedBoardLines& lines);

// Reads and decodes a file held in memory; only its first kByteLimit bytes are looked
// at. Throws EConvertError.
TSavedBoard DecodeSavedBoard(std::string_view bytes);
