// Tstdsudoku: the 450 x 450 playing field. It owns and lays out 81 cells, draws
// the grid lines between them, shows a puzzle grid in its initial state and
// colours given digits and player digits differently. It has no game rules.
//
// Cell [x][y] (column x, row y, both 1..9) has Left = (x - 1) * 50 + 1, one more
// for x = 1, and width 48, one less for x = 9; rows likewise with Top and height:
// columns cover pixels 2-49, 51-98, 101-148, ..., 351-398, 401-447.
//
// Lines: for k = 1..10 the coordinate c is 1, 50, 100, 150, ..., 350, 399, 449;
// k = 1, 4, 7, 10 are 2 pixels wide (pixels c - 1 and c), the others 1 pixel
// (pixel c); each runs the full 450 pixels, horizontally and vertically. The
// cells lie over them, so lines show only in the gaps; the board colour stays
// visible at 99, 199, 249, 349 and 400.
#pragma once

#include "Cell.h"
#include "Panel.h"

#include "QJ.h"

#include <array>

class Tstdsudoku : public TPanel {
    Q_OBJECT

public:
    explicit Tstdsudoku(QWidget* parent = nullptr);
    ~Tstdsudoku() override;

    std::array<std::array<TCell*, 10>, 10> cells{}; // [x][y], 1..9; owned by the board

    // Initial state of a game: givens show their digit in fixcolor and ignore the
    // mouse; every other cell is empty, takes input, holds its solution digit in
    // value and will show digits in bigcolor; all backgrounds white.
    void LoadPuzzle(const TQJ& grid);
    // Every cell's background becomes white; nothing else changes.
    void ClearMarks();
    // Whether any cell is marked (its background is not white).
    bool hasMarks() const;

    TColor fixcolor() const { return m_fixcolor; }
    // Stores the colour and gives it to the font of every given cell.
    void setFixcolor(TColor color);
    TColor bigcolor() const { return m_bigcolor; }
    // Stores the colour and gives it to the font of every other cell.
    void setBigcolor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_fixcolor = clBlack;
    TColor m_bigcolor = clBlue;
};
