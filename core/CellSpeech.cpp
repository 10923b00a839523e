// The cell's spoken name and description (CellSpeech.h).
#include "CellSpeech.h"

#include "Announcements.h"

std::string CellAccessibleName(const TCellSpeechFacts& cell) {
    // The digit is tested first, so a cell that shows nothing never says "given" or "wrong".
    if (cell.digit < 1)
        return "empty";
    const std::string digit = std::to_string(cell.digit);
    if (cell.given)
        return digit + " given";
    // A given is never called wrong: with both flags set the name is "7 given".
    return cell.marked ? digit + " wrong" : digit;
}

std::string CellAccessibleDescription(const TCellSpeechFacts& cell) {
    return cell.selected ? SpokenPlace({cell.column, cell.row}) : std::string();
}
