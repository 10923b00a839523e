// The cell's spoken name (CellSpeech.h).
#include "CellSpeech.h"

std::string CellAccessibleName(const TCellSpeechFacts& cell) {
    std::string name = cell.digit >= 1 ? std::to_string(cell.digit) : std::string("empty");
    if (cell.digit >= 1 && cell.given)
        name += " given";
    else if (cell.digit >= 1 && cell.marked)
        name += " wrong";
    return name + ", row " + std::to_string(cell.row) + " column " + std::to_string(cell.column);
}
