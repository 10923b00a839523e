// TCell: one square of the board. It shows one digit or nothing and remembers its
// column, row, digit and whether it is a given.
//
// The caption is what the player sees and `value` the remembered digit; the two
// may differ: with isfixed false the caption is empty while value keeps its digit.
// Users therefore treat a cell with an empty (trimmed) caption as empty and read
// value only when the caption shows a digit.
//
// For assistive technology the cell is a table cell of its board, named by what it
// shows and where it is (CellSpeech.h). A change of what it shows, of its mark or of
// its lock raises the name and state events, and the selected cell (the one that takes
// typed digits) is reported as focused without taking the keyboard focus.
#pragma once

#include "CellSpeech.h"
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
    // The cell as a puzzle deals it: a given (`fixed`) shows `value` and is disabled;
    // any other cell shows nothing, remembers `value` and is enabled. Assistive
    // technology hears of the cell's new state at once, never of a step between: a cell
    // to fill never shows, nor is named by, the digit it remembers.
    void deal(int value, bool fixed);

    int x = 0; // column 1..9; hides QWidget::x(), use Left() for the position
    int y = 0; // row 1..9; hides QWidget::y(), use Top()
    // Gives the cell its column and row. What assistive technology is told of the cell
    // starts from here: nothing is raised for a cell without a place.
    void place(int column, int row);

    // Check Error's mark: any background but the board's white.
    bool isMarked() const { return Color() != clWhite; }
    // A given of a game in progress: fixed and itself locked against input. Disabled by
    // itself, that is: Qt also marks every child of a disabled board disabled.
    bool isGiven() const { return m_isfixed && testAttribute(Qt::WA_ForceDisabled); }
    // Whether a click or a typed digit can change it: enabled and not fixed.
    bool takesInput() const { return isEnabled() && !m_isfixed; }
    // What a screen reader is told about the cell now: its name, and its states. A fixed
    // cell is read-only, not disabled, so that a reader says "read only" rather than
    // greying it out; a cell that is neither fixed nor enabled is disabled.
    TCellSpeechFacts speechFacts() const;
    bool reportsDisabled() const { return !isEnabled() && !m_isfixed; }

    // The selected cell, the one typed digits go to. To assistive technology it is the
    // focus while its window is active: becoming selected there raises the focus event,
    // leaving it the change of the focused state. reportFocus raises the focus event
    // again, for when the window becomes active (a box closed, say). The selected cell
    // alone has a description (where it is): both changes raise the description event.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool reportsFocus() const;
    void reportFocus();

protected:
    void appearanceChanged() override;
    void changeEvent(QEvent* event) override;

private:
    // Raises the name and state events for what changed since the last call.
    void announceChanges();

    bool m_isfixed = false;
    int m_value = 0;
    bool m_selected = false;
    bool m_dealing = false; // deal() is under way: its steps are not told one by one
    // What assistive technology was last told.
    TCellSpeechFacts m_announced;
    bool m_announcedReadOnly = false;
    bool m_announcedDisabled = false;
};
