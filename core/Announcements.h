// What the game says to a screen reader's user when the board changes or a command
// answers, in the words a player hears: short, the content first, then the place.
//   "7, row 1 column 4"                 a digit entered
//   "empty, row 1 column 4"             a cell emptied
//   "hint 4, row 2 column 1"            a hint; "no empty cell" when there was none
//   "2 wrong: row 1 column 2, row 3 column 4"   Check Error's marks, in reading order
//   "12 cells emptied"                  Restart
//   "Easy, 45 empty cells"              a new game or an opened board
//   "no cell selected"                  a key typed with no cell to take it
//   "marks cleared"                     Check Error's marks gone with an entry
// The parts of one change are joined with commas (JoinSpoken). A part a screen reader
// already says by itself is left out by the caller, so that each change is heard once.
#pragma once

#include "CellPos.h"

#include <optional>
#include <string>
#include <vector>

// "row 1 column 4".
std::string SpokenPlace(TCellPos at);
// A cell with what it shows: "7, row 1 column 4", or "empty, row 1 column 4" for digit 0.
std::string SpokenCell(int digit, TCellPos at);
// A hint's digit and place, or "no empty cell" when the hint found none.
std::string SpokenHint(const std::optional<TCellPos>& at, int digit);
// "hint": the hint's own word, for when the cell's words are said by the screen reader.
std::string SpokenHintWord();
// Check Error's marks; nothing (an empty text) when there are none.
std::string SpokenWrongCells(const std::vector<TCellPos>& wrong);
std::string SpokenRestart(int emptied);
// A new board; the level's name when it is not heard otherwise.
std::string SpokenNewBoard(const std::optional<std::string>& level, int emptyCells);
std::string SpokenNoSelection();
std::string SpokenMarksCleared();

// The non-empty parts, joined with ", ".
std::string JoinSpoken(const std::vector<std::string>& parts);
