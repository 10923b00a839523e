// Grids shared by the tools tests, written row by row for readability.
#pragma once

#include "Board.h"

#include <string_view>

// Row-major text, "1".."9" a digit, "." or "0" an empty cell.
inline velmor::Cells rowsToCells(std::string_view rows) {
    velmor::Cells cells{};
    for (std::size_t i = 0; i < 81 && i < rows.size(); ++i) {
        const char ch = rows[i];
        cells[i] = static_cast<std::uint8_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    }
    return cells;
}

// A notoriously hard puzzle with 21 givens and its one solution.
inline constexpr std::string_view kHardPuzzle = "8........"
                                                "..36....."
                                                ".7..9.2.."
                                                ".5...7..."
                                                "....457.."
                                                "...1...3."
                                                "..1....68"
                                                "..85...1."
                                                ".9....4..";
inline constexpr std::string_view kHardSolution = "812753649"
                                                  "943682175"
                                                  "675491283"
                                                  "154237896"
                                                  "369845721"
                                                  "287169534"
                                                  "521974368"
                                                  "438526917"
                                                  "796318452";
