// Moving the selection with the arrow keys (Navigation.h).
#include "Navigation.h"

#include "PlayRules.h"

namespace {

// Cell `index` of reading order (0..80: row by row from the top, each from the left).
TCellPos readingOrder(int index) {
    return {index % 9 + 1, index / 9 + 1};
}

// The first cell that takes a digit in reading order from `index` on, going `step`
// cells at a time (negative: backwards); nothing past either end of the board.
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
    // Steps of 1 go along the row and on past its end; steps of 9 keep the column and
    // stop at the board's top or bottom.
    int step = 1;
    switch (arrow) {
    case TArrow::Left:
        step = -1;
        break;
    case TArrow::Right:
        step = 1;
        break;
    case TArrow::Up:
        step = -9;
        break;
    case TArrow::Down:
        step = 9;
        break;
    }
    const int at = (selection.y - 1) * 9 + (selection.x - 1);
    return nextTakingDigit(board, at + step, step);
}
