// Moving the selection with the arrow keys (Navigation.h).
#include "Navigation.h"

#include "PlayRules.h"

namespace {

// Cell `index` of reading order (0..80: row by row from the top, each from the left).
TCellPos readingOrder(int index) {
    return {index % 9 + 1, index / 9 + 1};
}

// The first cell that takes a digit in reading order from `index` on, going `step` at
// a time (1 forwards, -1 backwards); nothing past either end of the board.
std::optional<TCellPos> nextTakingDigit(const TBoardState& board, int index, int step) {
    for (; index >= 0 && index < 81; index += step)
        if (TakesDigit(board, readingOrder(index)))
            return readingOrder(index);
    return std::nullopt;
}

} // namespace

std::optional<TCellPos> ArrowTarget(const TBoardState& board, TCellPos selection, TArrow arrow) {
    // A selection kept over a new game may name a given now: arrows move on from there.
    const bool selected =
        selection.x >= 1 && selection.x <= 9 && selection.y >= 1 && selection.y <= 9;
    if (!selected)
        return nextTakingDigit(board, 0, 1);
    switch (arrow) {
    case TArrow::Left:
    case TArrow::Right: {
        const int step = arrow == TArrow::Right ? 1 : -1;
        return nextTakingDigit(board, (selection.y - 1) * 9 + (selection.x - 1) + step, step);
    }
    case TArrow::Up:
    case TArrow::Down: {
        const int step = arrow == TArrow::Down ? 1 : -1;
        for (int y = selection.y + step; y >= 1 && y <= 9; y += step)
            if (TakesDigit(board, {selection.x, y}))
                return TCellPos{selection.x, y};
        return std::nullopt;
    }
    }
    return std::nullopt;
}
