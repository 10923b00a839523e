// The words of the game's announcements (Announcements.h).
#include "Announcements.h"

#include <algorithm>

namespace {

// "1 cell", "12 cells".
std::string count(int n, const char* one, const char* many) {
    // Only n == 1 takes the singular; 0 and every other count take the plural, so count(3, "cell",
    // "cells") gives "3 cells".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string SpokenPlace(TCellPos at) {
    return "row " + std::to_string(at.y) + " column " + std::to_string(at.x);
}

std::string SpokenCell(int digit, TCellPos at) {
    // Any digit below 1 reads as "empty"; digit 7 at x 4, y 1 gives "7, row 1 column 4".
    return (digit >= 1 ? std::to_string(digit) : std::string("empty")) + ", " + SpokenPlace(at);
}

std::string SpokenHint(const std::optional<TCellPos>& at, int digit) {
    if (!at)
        return "no empty cell";
    return SpokenHintWord() + " " + SpokenCell(digit, *at);
}

std::string SpokenHintWord() {
    return "hint";
}

std::string SpokenWrongCells(const std::vector<TCellPos>& wrong) {
    if (wrong.empty())
        return {};
    // A sorted copy leaves the caller's list as it was; ordering by row, then column, turns (2,3),
    // (4,1) into "row 1 column 4, row 3 column 2".
    std::vector<TCellPos> reading = wrong;
    std::sort(reading.begin(), reading.end(),
              [](TCellPos a, TCellPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // The count is the list's size, so a position listed twice is counted and said twice.
    std::string text = std::to_string(reading.size()) + " wrong: ";
    for (std::size_t i = 0; i < reading.size(); ++i)
        text += (i == 0 ? "" : ", ") + SpokenPlace(reading[i]);
    return text;
}

std::string SpokenRestart(int emptied) {
    // Zero gets its own wording rather than "0 cells emptied".
    return emptied == 0 ? std::string("no cells emptied")
                        : count(emptied, "cell", "cells") + " emptied";
}

std::string SpokenNewBoard(const std::optional<std::string>& level, int emptyCells) {
    const std::string cells = count(emptyCells, "empty cell", "empty cells");
    return level ? *level + ", " + cells : cells;
}

std::string SpokenNoSelection() {
    return "no cell selected";
}

std::string SpokenMarksCleared() {
    return "marks cleared";
}

std::string JoinSpoken(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Skipping empty parts keeps the result free of leading or doubled commas: {"", "hint",
        // ""} gives just "hint".
        if (part.empty())
            continue;
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}
