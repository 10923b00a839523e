// The board: cell layout, grid lines, loading a puzzle and the two font colours.
#include "stdsudoku.h"

#include "Fonts.h"

#include <QPainter>

namespace {
constexpr int kBoardSize = 450;
constexpr int kCellFontPoints = 16;
} // namespace

Tstdsudoku::Tstdsudoku(QWidget* parent) : TPanel(parent) {
    resize(kBoardSize, kBoardSize);
    setCaption(QStringLiteral(" "));
    setBevelOuter(TBevel::bvNone);

    // The steps are taken once; the board is never laid out again.
    const int w = Width() / 9;
    const int h = Height() / 9;
    // One bold 16-point font shared by all 81 cells.
    const QFont cellFont = uiFont(pointsToPixels(kCellFontPoints), true);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            auto* cell = new TCell(this);
            cells[x][y] = cell;
            int cellWidth = w - 2;
            int cellHeight = h - 2;
            if (x == 9)
                cellWidth -= 1;
            if (y == 9)
                cellHeight -= 1;
            const int left = (x - 1) * w + 1 + (x == 1 ? 1 : 0);
            const int top = (y - 1) * h + 1 + (y == 1 ? 1 : 0);
            cell->setBounds(left, top, cellWidth, cellHeight);
            cell->setIsfixed(false);
            cell->setCaptionFont(cellFont);
            cell->place(x, y);
        }
    }
    m_fixcolor = clBlack;
    m_bigcolor = clBlue;
}

Tstdsudoku::~Tstdsudoku() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            delete cells[x][y];
            cells[x][y] = nullptr;
        }
    }
}

void Tstdsudoku::LoadPuzzle(const TQJ& grid) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TNode& node = grid.grid[x][y];
            cells[x][y]->deal(node.value, node.isfixed);
        }
    }
    setBigcolor(m_bigcolor);
    setFixcolor(m_fixcolor);
    ClearMarks();
}

void Tstdsudoku::ClearMarks() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            cells[x][y]->setColor(clWhite);
}

bool Tstdsudoku::hasMarks() const {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (cells[x][y]->isMarked())
                return true;
    return false;
}

void Tstdsudoku::setFixcolor(TColor color) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (cells[x][y]->isfixed())
                cells[x][y]->setFontColor(color);
    m_fixcolor = color;
}

void Tstdsudoku::setBigcolor(TColor color) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (!cells[x][y]->isfixed())
                cells[x][y]->setFontColor(color);
    m_bigcolor = color;
}

void Tstdsudoku::paintEvent(QPaintEvent* event) {
    TPanel::paintEvent(event);

    // Lines run from 0 to L - 1. A 1-pixel line at c covers pixel c, a 2-pixel
    // line covers c - 1 and c; the cells drawn over them leave only the gaps.
    const int s = Height() / 9;
    const int length = (Width() / 9) * 9;
    QPainter p(this);
    const QColor pen = toQColor(clBlack);
    for (int k = 1; k <= 10; ++k) {
        int c = (k - 1) * s;
        if (k == 1)
            c = 1;
        else if (k == 9)
            c = 8 * s - 1;
        else if (k == 10)
            c = 9 * s - 1;
        const int width = (k - 1) % 3 == 0 ? 2 : 1;
        const int from = c - (width - 1);
        p.fillRect(0, from, length, width, pen);
        p.fillRect(from, 0, width, length, pen);
    }
}
