// Where an arrow key moves the selection on a board in play. Only cells that take a
// digit are ever chosen: a given never becomes the selection.
//  - Left and Right go to the nearest such cell along the row, and past the row's end
//    on to the next row (Left: back to the previous one), as a text cursor does, so
//    that they reach every cell that takes a digit;
//  - Up and Down go to the nearest such cell up or down the column and stop at its end;
//  - with no selection, any arrow selects the first such cell in reading order.
// Nothing when there is no cell to go to.
#pragma once

#include "BoardState.h"

#include <optional>

enum class TArrow { Up, Down, Left, Right };

std::optional<TCellPos> ArrowTarget(const TBoardState& board, TCellPos selection, TArrow arrow);
