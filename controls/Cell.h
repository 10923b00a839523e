// TCell: one square of the board. It shows one digit or nothing and remembers its
// column, row, digit and whether it is a given.
//
// The caption is what the player sees and `value` the remembered digit; the two
// may differ: with isfixed false the caption is empty while value keeps its digit.
// Users therefore treat a cell with an empty (trimmed) caption as empty and read
// value only when the caption shows a digit.
#pragma once

#include "mousepanel.h"

class TCell : public Tmousepanel {
    Q_OBJECT

public:
    // 30 x 30, no bevel, white, isfixed set true through its setter (shows "0").
    explicit TCell(QWidget* parent = nullptr);

    bool isfixed() const { return m_isfixed; }
    // true: the caption becomes the decimal text of value (0 gives "0");
    // false: the caption becomes empty. value is not changed.
    void setIsfixed(bool fixed);

    int value() const { return m_value; }
    // v < 1 empties the caption, anything else shows its decimal text; no range
    // check and no look at isfixed.
    void setValue(int v);

    int x = 0; // column 1..9; hides QWidget::x(), use Left() for the position
    int y = 0; // row 1..9; hides QWidget::y(), use Top()

private:
    bool m_isfixed = false;
    int m_value = 0;
};
