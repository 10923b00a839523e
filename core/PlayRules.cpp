// The rules of play over a board snapshot (PlayRules.h).
#include "PlayRules.h"

bool IsSolved(const TBoardState& board) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const TCellState& cell = board.cell[x][y];
            // An empty cell, or one whose value differs from the grid's solution, ends the check
            // at once with false.
            if (!cell.showsDigit || cell.value != board.grid[x][y].value)
                return false;
        }
    return true;
}

std::vector<TCellPos> WrongCells(const TBoardState& board) {
    std::vector<TCellPos> wrong;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const int value = board.cell[x][y].value;
            // Only the remembered value is compared, not whether it shows, so a hidden value that
            // differs from the solution is also listed.
            if (value != 0 && value != board.grid[x][y].value)
                wrong.push_back({x, y});
        }
    return wrong;
}

std::optional<TCellPos> FirstEmptyCell(const TBoardState& board) {
    // Rows are the outer loop here, unlike the other scans, so the first hit is in reading order.
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            if (!board.cell[x][y].showsDigit)
                return TCellPos{x, y};
    return std::nullopt;
}

TBoardState DealtBoard(const TQJ& qj) {
    TBoardState board;
    board.grid = qj.grid;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const TNode& node = qj.grid[x][y];
            // The fields are set in order showsDigit, value, given: a given shows its value, and
            // any other cell shows nothing yet keeps its solution value.
            board.cell[x][y] = {node.isfixed, node.value, node.isfixed};
        }
    return board;
}

namespace {

// How many cells of the board `counts`.
template <typename Predicate> int countCells(const TBoardState& board, Predicate counts) {
    int count = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            count += counts(board.cell[x][y]) ? 1 : 0;
    return count;
}

} // namespace

int EmptyCount(const TBoardState& board) {
    return countCells(board, [](const TCellState& cell) { return !cell.showsDigit; });
}

int EnteredCount(const TBoardState& board) {
    return countCells(board, [](const TCellState& cell) { return cell.showsDigit && !cell.given; });
}

bool TakesDigit(const TBoardState& board, TCellPos at) {
    const bool onBoard = at.x >= 1 && at.x <= 9 && at.y >= 1 && at.y <= 9;
    // The bounds are tested before indexing, so an off-board position gives false without reading
    // a cell.
    return onBoard && !board.cell[at.x][at.y].given;
}

TKeyOutcome TypedCharacter(const TBoardState& board, TCellPos selection, char32_t key) {
    // Only x is tested; with x 1 and y 0 the key still reacts, but TakesDigit fails and the digit
    // stays 0.
    if (selection.x < 1)
        return {};
    const bool digitKey = key >= U'1' && key <= U'9';
    // For key '7', key - U'0' gives 7; any other key, or a given cell, gives digit 0 while reacts
    // stays true.
    const int digit = digitKey && TakesDigit(board, selection) ? static_cast<int>(key - U'0') : 0;
    return {true, digit};
}
