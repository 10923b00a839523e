/*
 * Checks the saved board format and its number parser. EncodeSavedBoard writes four lines:
 * solution digits, given flags, shown digits and the level. DecodeSavedBoard reads them back and
 * fails with an EConvertError whose text is the offending piece, or empty when text is missing.
 * TSavedBoardReader gathers the four lines from pieces of a stream under a byte bound. OpenedBoard
 * turns a decoded file into a board in play, whose counts and wrong cells the game then uses.
 */
#include "ConvertError.h"
#include "GridFixtures.h"
#include "PlayRules.h"
#include "PrintCellPos.h"
#include "SavedBoard.h"
#include "StrToInt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One line of a grid with every cell 0: no digit, no given, nothing shown.
const std::string kZeros(81, '0');

// The error text a decode reports, or nothing when it succeeds.
std::optional<std::string> decodeError(std::string_view bytes) {
    try {
        DecodeSavedBoard(bytes);
    } catch (const EConvertError& error) {
        return error.text();
    }
    return std::nullopt;
}

// A game in progress: the fixture solution with its givens, the givens shown and a
// few cells filled by the player, one of them wrongly.
struct Game {
    TQJ qj;
    TShownDigits shown{};
    int level = 2;

    Game() {
        fillSolution(qj);
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                shown[x][y] = qj.grid[x][y].isfixed ? qj.grid[x][y].value : 0;
            }
        }
        // [1][1] is not a given in the fixture, so this is a right entry by the player.
        shown[1][1] = solutionDigit(1, 1);
        // % 9 + 1 moves the digit up by one, 9 wrapping to 1, so the shown digit always differs
        // from the solution's.
        shown[9][8] = solutionDigit(9, 8) % 9 + 1; // wrong, but shown
    }

    std::string lines123() const {
        const std::string file = EncodeSavedBoard(qj, shown, level);
        return file.substr(0, 3 * 83);
    }
};

std::string join(const std::string& l1, const std::string& l2, const std::string& l3,
                 const std::string& l4, const std::string& end = "\r\n") {
    // Every line, the fourth included, gets the same ending, so tests can swap CR LF for LF or CR.
    return l1 + end + l2 + end + l3 + end + l4 + end;
}

} // namespace

TEST(StrToInt, AcceptedForms) {
    // Leading blanks, a sign, and a $, x, X, 0x or 0X prefix for hexadecimal are accepted;
    // hexadecimal covers the same 32-bit range as decimal, down to -$80000000, and any number of
    // leading zeros is fine.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"  12", 12},
        {"+5", 5},
        {"-1", -1},
        {"-0", 0},
        {" -3", -3},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"+0x7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {"00000000000000000000000042", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectedFormsReportTheWholeText) {
    // Trailing blanks, tabs, lone signs or prefixes, a sign after a prefix, other bases,
    // separators and values outside the 32-bit signed range all fail; the error keeps the whole
    // input and quotes it in its message.
    const char* cases[] = {
        "",          " ",          "1 ",          "+",
        "-",         "$",          "0x",          "x",
        "a",         "1.5",        "--1",         "$-1",
        "- 1",       "\t1",        "1a",          "0x1g",
        "$ 1",       "2147483648", "-2147483649", "$80000000",
        "$FFFFFFFF", "0b1",        "1,000",       "99999999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            StrToInt(text);
            ADD_FAILURE() << "converted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.text(), text);
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(StrToInt, ASingleCharacterConvertsOnlyWhenADigit) {
    // Runs through all 256 byte values, so no other single byte, hexadecimal letters included, is
    // taken for a number.
    for (int b = 0; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        if (b >= '0' && b <= '9') {
            EXPECT_EQ(StrToInt(text), b - '0');
        } else {
            EXPECT_THROW(StrToInt(text), EConvertError) << b;
        }
    }
}

TEST(SavedBoardEncode, FourCrLfLinesColumnByColumn) {
    const Game game;
    const std::string file = EncodeSavedBoard(game.qj, game.shown, game.level);
    // 252 bytes: three lines of 81 characters plus CR LF (249), then the level 2 and its CR LF.
    ASSERT_EQ(file.size(), 252u);
    // The CR of each line end sits at 81, 164 and 247, and at 250 after the one-digit level.
    for (int end : {81, 164, 247, 250}) {
        EXPECT_EQ(file.substr(static_cast<std::size_t>(end), 2), "\r\n") << end;
    }
    EXPECT_EQ(file.substr(249), "2\r\n");
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // Cells go column by column: x picks the block of nine and y the place in it, so
            // [1][3] lands at 2 and [2][1] at 9.
            const std::size_t p = static_cast<std::size_t>((x - 1) * 9 + y - 1);
            EXPECT_EQ(file[p], '0' + solutionDigit(x, y));
            EXPECT_EQ(file[83 + p], game.qj.grid[x][y].isfixed ? '1' : '0');
            EXPECT_EQ(file[166 + p], '0' + game.shown[x][y]);
        }
    }
    EXPECT_EQ(file[166 + 0], '0' + solutionDigit(1, 1)); // filled by the player
    EXPECT_EQ(file[166 + 2], '0');                       // [1][3]: not a given, empty
}

TEST(SavedBoardEncode, ABoardInPlaySavesWhatItsCellsShow) {
    const Game game;
    TBoardState board;
    board.grid = game.qj.grid;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // Cells that show nothing still remember their solution, as after a deal.
            const int shown = game.shown[x][y];
            board.cell[x][y] = {shown != 0, shown != 0 ? shown : solutionDigit(x, y),
                                game.qj.grid[x][y].isfixed};
        }
    }
    EXPECT_EQ(EncodeSavedBoard(board, game.level),
              EncodeSavedBoard(game.qj, game.shown, game.level));
}

TEST(SavedBoardEncode, BeforeAnyGameAndOtherLevels) {
    const TQJ empty;
    const TShownDigits none{};
    EXPECT_EQ(EncodeSavedBoard(empty, none, 0), join(kZeros, kZeros, kZeros, "0"));
    EXPECT_EQ(EncodeSavedBoard(empty, none, -1).substr(249), "-1\r\n");
    EXPECT_EQ(EncodeSavedBoard(empty, none, 12).substr(249), "12\r\n");
}

TEST(SavedBoardDecode, RoundTripGivesBackTheGame) {
    // -2147483647 - 1 is the lowest int, written this way because 2147483648 itself does not fit
    // an int.
    for (int level : {0, 2, 4, 7, -1, -2147483647 - 1}) {
        SCOPED_TRACE(level);
        Game game;
        game.level = level;
        const TSavedBoard board =
            DecodeSavedBoard(EncodeSavedBoard(game.qj, game.shown, game.level));
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                EXPECT_EQ(board.grid[x][y].value, game.qj.grid[x][y].value);
                EXPECT_EQ(board.grid[x][y].isfixed, game.qj.grid[x][y].isfixed);
                // Decoding also sets each cell's own coordinates to where it sits.
                EXPECT_EQ(board.grid[x][y].x, x);
                EXPECT_EQ(board.grid[x][y].y, y);
                EXPECT_EQ(board.shown[x][y], game.shown[x][y]);
            }
        }
        EXPECT_EQ(board.level, level);
    }
}

TEST(SavedBoardDecode, LineEndsLongLinesAndExtraLinesReadAlike) {
    const Game game;
    // The three 81-character lines, cut from 0, 83 and 166, just past each CR LF.
    const std::string l1 = game.lines123().substr(0, 81);
    const std::string l2 = game.lines123().substr(83, 81);
    const std::string l3 = game.lines123().substr(166, 81);
    const TSavedBoard expected = DecodeSavedBoard(join(l1, l2, l3, "2"));
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"LF", join(l1, l2, l3, "2", "\n")},
        {"CR", join(l1, l2, l3, "2", "\r")},
        {"mixed", l1 + "\n" + l2 + "\r" + l3 + "\r\n" + "2"},
        {"lone CR, then lone LFs", l1 + "\r" + l2 + "\n" + l3 + "\n" + "2\n"},
        {"no end on line 4", l1 + "\r\n" + l2 + "\r\n" + l3 + "\r\n2"},
        {"long lines", join(l1 + "xyz?", l2 + "0000", l3 + std::string(5000, 'q'), "2")},
        {"a fifth line", join(l1, l2, l3, "2") + "garbage\r\nmore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSavedBoard board = DecodeSavedBoard(c.file);
        EXPECT_TRUE(sameGrid(board.grid, expected.grid));
        EXPECT_EQ(board.shown, expected.shown);
        EXPECT_EQ(board.level, 2);
    }
}

TEST(SavedBoardDecode, GivenFlagIsSetByAnythingButZero) {
    std::string l2 = kZeros;
    l2[0] = '1';   // [1][1]
    l2[9] = '2';   // [2][1]
    l2[17] = 'x';  // [2][9]
    l2.resize(80); // [9][9] has no character
    const TSavedBoard board = DecodeSavedBoard(join(kZeros, l2, kZeros, "0"));
    EXPECT_TRUE(board.grid[1][1].isfixed);
    EXPECT_TRUE(board.grid[2][1].isfixed);
    EXPECT_TRUE(board.grid[2][9].isfixed);
    EXPECT_TRUE(board.grid[9][9].isfixed);
    EXPECT_FALSE(board.grid[1][2].isfixed);
    EXPECT_FALSE(board.grid[9][8].isfixed);
}

TEST(SavedBoardDecode, ShownDigitsIndependentOfGivens) {
    std::string l1(81, '5');
    std::string l2 = kZeros;
    std::string l3 = kZeros;
    l2[0] = '1'; // [1][1] a given shown empty
    l2[1] = '1'; // [1][2] a given showing another digit
    l3[1] = '8';
    const TSavedBoard board = DecodeSavedBoard(join(l1, l2, l3, "0"));
    EXPECT_TRUE(board.grid[1][1].isfixed);
    EXPECT_EQ(board.shown[1][1], 0);
    EXPECT_EQ(board.grid[1][2].value, 5);
    EXPECT_EQ(board.shown[1][2], 8);
}

TEST(SavedBoardDecode, LevelLine) {
    // Blanks before the number are skipped, blanks after it are not; up to 255 characters from the
    // first non-blank are read, so 254 spaces and a digit fit, as do a sign, 253 zeros and a 7.
    const struct {
        std::string line4;
        std::optional<int> level; // nothing: fails with line 4 as its text
    } cases[] = {
        {"7", 7},
        {"-1", -1},
        {" 2", 2},
        {"$A", 10},
        {"2 ", {}},
        {"", {}},
        {"2x", {}},
        {std::string(254, ' ') + "4", 4}, // 255 characters: still read whole
        {std::string(300, ' ') + "2", 2}, // blanks do not count against the bound
        {std::string(300, ' ') + "-" + std::string(253, '0') + "7", -7}, // 255 after them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.line4 + "]");
        const std::string file = join(kZeros, kZeros, kZeros, c.line4);
        if (c.level) {
            EXPECT_EQ(DecodeSavedBoard(file).level, *c.level);
        } else {
            EXPECT_EQ(decodeError(file), c.line4);
        }
    }
}

TEST(SavedBoardDecode, FirstBadTextInReadingOrderIsReported) {
    // Each case puts bad characters in several places; the reported one is the first
    // in the order line 1 (column by column), line 3, line 4.
    struct Bad {
        int line; // 1 or 3
        int p;
        char c;
    };
    const struct {
        const char* name;
        std::vector<Bad> bad;
        std::string line4;
        std::string reported;
    } cases[] = {
        {"line 1 column order", {{1, 10, 'b'}, {1, 9, 'a'}}, "0", "a"},
        {"line 1 before line 3", {{3, 1, 'c'}, {1, 81, 'd'}}, "0", "d"},
        {"line 3 in order", {{3, 20, 'f'}, {3, 19, 'e'}}, "z", "e"},
        {"line 3 before line 4", {{3, 81, '+'}}, " 1 ", "+"},
        {"line 4 last", {}, " 1 ", " 1 "},
        {"a given's blank in line 3", {{3, 5, ' '}}, "0", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string l1 = kZeros;
        std::string l3 = kZeros;
        for (const Bad& b : c.bad) {
            (b.line == 1 ? l1 : l3)[static_cast<std::size_t>(b.p - 1)] = b.c;
        }
        EXPECT_EQ(decodeError(join(l1, kZeros, l3, c.line4)), c.reported);
    }
}

TEST(SavedBoardDecode, ShortFilesFailAtTheFirstMissingText) {
    const Game game;
    const std::string l1 = game.lines123().substr(0, 81);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"one line", l1 + "\r\n"},
        {"three lines", l1 + "\r\n" + kZeros + "\r\n" + kZeros + "\r\n"},
        {"short line 1", l1.substr(0, 40) + "\r\n" + kZeros + "\r\n" + kZeros + "\r\n0\r\n"},
        {"short line 3", l1 + "\r\n" + kZeros + "\r\n" + "000\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Missing text, whether a missing line or a line too short for its cell, reports an empty
        // string rather than any nearby character.
        EXPECT_EQ(decodeError(c.file), "");
    }
}

TEST(SavedBoardReader, PiecesSplitAnywhereReadLikeTheWhole) {
    const Game game;
    const std::string file = game.lines123() + "-12\r\nmore\r\n";
    TSavedBoardReader whole;
    EXPECT_FALSE(whole.feed(file));
    // 3 * 83 + 4 covers "-12" and its CR but not the LF after it, so the reader stops at the CR.
    EXPECT_EQ(whole.bytesTaken(), 3u * 83 + 4); // stops at the fourth line end
    // Pieces of 82 bytes split the first CR LF between its two characters, 83 end just after it,
    // 84 one byte later; pieces of 1 and 2 split every line end.
    for (std::size_t piece : {1u, 2u, 82u, 83u, 84u}) {
        SCOPED_TRACE(piece);
        TSavedBoardReader reader;
        // The loop body is empty: feeding stops at the end of the file or once the reader reports
        // it has its four lines.
        for (std::size_t at = 0; at < file.size() && reader.feed(file.substr(at, piece));
             at += piece) {
        }
        EXPECT_EQ(reader.lines().line, whole.lines().line);
    }
    // A CR ending one piece and its LF starting the next still make one line end.
    TSavedBoardReader split;
    split.feed("1\r");
    split.feed("\n2\r");
    split.feed("\n3\r\n4\r\n");
    EXPECT_EQ(split.lines().line, (std::array<std::string, 4>{"1", "2", "3", "4"}));
}

TEST(SavedBoardReader, HugeFilesAreReadOnlyUpToTheBound) {
    // An endless file of NUL bytes, as from /dev/zero, offered in pieces.
    TSavedBoardReader zeros;
    const std::string piece(4096, '\0');
    int pieces = 0;
    while (zeros.feed(piece)) {
        // Fails the test if the reader still wants more after 100 pieces, so an unbounded reader
        // cannot hang the suite.
        ASSERT_LT(++pieces, 100);
    }
    EXPECT_EQ(zeros.bytesTaken(), TSavedBoardReader::kByteLimit);
    EXPECT_EQ(zeros.lines().line[0].size(), 81u);
    try {
        DecodeSavedBoard(zeros.lines());
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.text(), std::string(1, '\0'));
    }

    // A valid board whose line 1 runs past the bound: the lines after it are missing.
    const Game game;
    std::string file = game.lines123();
    file.insert(81, std::string(TSavedBoardReader::kByteLimit, '9'));
    file += "2\r\n";
    EXPECT_EQ(decodeError(file), ""); // the first cell of the missing line 3
}

// Three lines of zeros, line 3 padded so that the file so far is `left` bytes short
// of the reader's bound.
std::string nearlyFullFile(std::size_t left) {
    const std::string start = kZeros + "\r\n" + kZeros + "\r\n" + kZeros;
    return start + std::string(TSavedBoardReader::kByteLimit - left - start.size() - 2, 'z') +
           "\r\n";
}

TEST(SavedBoardReader, OverlongLevelLineFails) {
    // A level line that is too long, or that the byte bound cuts before its end, fails with its
    // text cut to at most kLevelLimit characters and ending in "..."; blanks before the number
    // never make it pass.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"line 4 over 255", join(kZeros, kZeros, kZeros, std::string(300, '0') + "1")},
        {"line 4 cut by the byte bound", nearlyFullFile(100) + std::string(200, '1')},
        {"blanks, then over 255",
         join(kZeros, kZeros, kZeros, std::string(300, ' ') + std::string(256, '1'))},
        {"blanks with no end before the bound", nearlyFullFile(100) + std::string(200, ' ')},
        {"blanks up to the bound, then a digit",
         nearlyFullFile(100) + std::string(100, ' ') + "2\r\n"},
        {"blanks, then a bad character", join(kZeros, kZeros, kZeros, std::string(300, ' ') + "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> error = decodeError(c.file);
        ASSERT_TRUE(error);
        EXPECT_LE(error->size(), TSavedBoardReader::kLevelLimit + 3);
        EXPECT_EQ(error->substr(error->size() - 3), "...");
    }
    // Three lines ending right at the bound: line 4 is missing, not too long.
    EXPECT_EQ(decodeError(nearlyFullFile(0)), "");
    // Blanks that end within the bound leave a level.
    EXPECT_EQ(DecodeSavedBoard(nearlyFullFile(100) + std::string(90, ' ') + "2\r\n").level, 2);
}

TEST(OpenedBoard, ShowsTheSavedDigitsOverTheDeal) {
    // The fixture solution and its givens, as a file saved mid-game holds them.
    TQJ qj;
    fillSolution(qj);
    TSavedBoard saved;
    // The grid keeps solution digits and given flags; only shown holds what the player saw.
    saved.grid = qj.grid;
    saved.level = 3;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            saved.shown[x][y] = qj.grid[x][y].isfixed ? qj.grid[x][y].value : 0;
        }
    }
    saved.shown[8][1] = 0;                           // a given showing nothing
    saved.shown[1][2] = solutionDigit(1, 2) % 9 + 1; // a given showing another digit
    saved.shown[1][1] = solutionDigit(1, 1);         // entered right
    saved.shown[2][1] = solutionDigit(2, 1) % 9 + 1; // entered wrong
    ASSERT_TRUE(qj.grid[8][1].isfixed && qj.grid[1][2].isfixed);
    ASSERT_FALSE(qj.grid[1][1].isfixed || qj.grid[2][1].isfixed);

    // Each cell comes out given where the grid says so and shows a digit exactly where shown is
    // non-zero.
    const TBoardState board = OpenedBoard(saved);
    EXPECT_TRUE(sameGrid(board.grid, qj.grid));
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const TCellState& cell = board.cell[x][y];
            EXPECT_EQ(cell.given, qj.grid[x][y].isfixed);
            EXPECT_EQ(cell.showsDigit, saved.shown[x][y] != 0);
            if (cell.showsDigit) {
                EXPECT_EQ(cell.value, saved.shown[x][y]);
            }
        }
    }
    EXPECT_FALSE(board.cell[8][1].showsDigit); // dealt, it would show its digit
    // What the game then says and does: 16 givens and 2 entries show a digit; Check
    // Error marks what shows a digit other than the solution's, column by column.
    EXPECT_EQ(EmptyCount(board), 63);
    EXPECT_EQ(EnteredCount(board), 2);
    // {1, 2} comes before {2, 1} because column 1 comes first; a given showing the wrong digit
    // counts just as a wrong entry does.
    const std::vector<TCellPos> wrong = {{1, 2}, {2, 1}};
    EXPECT_EQ(WrongCells(board), wrong);
    // Saved again, the board gives back the file it was opened from.
    EXPECT_EQ(EncodeSavedBoard(board, saved.level), EncodeSavedBoard(qj, saved.shown, saved.level));
}
