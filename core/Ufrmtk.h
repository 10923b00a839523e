// The puzzle bank and the level selection. The bank is five read-only lists of
// puzzle lines (see PuzzleLine.h for the line format), one per level number 0..4,
// compiled into the program from data/tk0.txt .. data/tk4.txt. A new game picks one
// line of the level's list at random and hands it to the grid, which parses and
// shuffles it.
#pragma once

#include "QJ.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// A read-only list of puzzle lines with a line count and 0-based access.
class BankList {
public:
    constexpr BankList() = default;
    constexpr explicit BankList(std::span<const std::string_view> lines) : lines_(lines) {}

    constexpr std::size_t count() const { return lines_.size(); }
    constexpr std::string_view line(std::size_t index) const { return lines_[index]; }

private:
    std::span<const std::string_view> lines_;
};

inline constexpr int kBankLevels = 5;
using Bank = std::array<BankList, kBankLevels>;

// The lists compiled into the program: index = level number, tk0 .. tk4.
const Bank& EmbeddedBank();

// Reseeds the generator, draws one line of the level's list uniformly over all of its
// lines, and loads it into the grid (which parses it and shuffles it 200 times).
// A level outside 0..4 selects no list: the grid is handed an empty line and fails
// with the conversion error.
void LoadRandomPuzzle(TQJ& grid, int level, const Bank& bank = EmbeddedBank());
