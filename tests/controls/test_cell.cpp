// The cell's caption follows its two setters; value and caption may differ. A given is
// a fixed cell disabled by itself, not one inside a disabled board.
#include "Cell.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Cell, NewCellShowsZeroOnWhiteAndIsFixed) {
    TCell cell;
    EXPECT_EQ(cell.Width(), 30);
    EXPECT_EQ(cell.Height(), 30);
    EXPECT_EQ(cell.Color(), clWhite);
    EXPECT_EQ(cell.BevelOuter(), TBevel::bvNone);
    EXPECT_TRUE(cell.isfixed());
    EXPECT_EQ(cell.value(), 0);
    EXPECT_EQ(cell.Caption(), QStringLiteral("0"));
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(cell.captionFont().pixelSize(), 11);
}

enum class Op { Value, Fixed };

struct SetterCase {
    const char* name;
    bool startFixed;
    int startValue;
    Op op;
    int arg; // the value, or 0/1 for isfixed
    QString caption;
    int value;
    bool fixed;
};

TEST(Cell, SettersTable) {
    const SetterCase cases[] = {
        {"value 5 shows 5", false, 0, Op::Value, 5, "5", 5, false},
        {"value 12 has no range check", false, 0, Op::Value, 12, "12", 12, false},
        {"value 0 empties", false, 4, Op::Value, 0, "", 0, false},
        {"negative value empties and is kept", false, 4, Op::Value, -3, "", -3, false},
        {"value on a given changes both", true, 2, Op::Value, 6, "6", 6, true},
        {"value 0 on a given empties too", true, 2, Op::Value, 0, "", 0, true},
        {"unfixing hides but keeps the value", true, 7, Op::Fixed, 0, "", 7, false},
        {"fixing shows the value again", false, 7, Op::Fixed, 1, "7", 7, true},
        {"fixing with value 0 shows 0", false, 0, Op::Fixed, 1, "0", 0, true},
        {"fixing shows an out-of-range value", false, -2, Op::Fixed, 1, "-2", -2, true},
    };
    for (const SetterCase& c : cases) {
        TCell cell;
        cell.setValue(c.startValue);
        cell.setIsfixed(c.startFixed);
        if (c.op == Op::Value)
            cell.setValue(c.arg);
        else
            cell.setIsfixed(c.arg != 0);
        EXPECT_EQ(cell.Caption(), c.caption) << c.name;
        EXPECT_EQ(cell.value(), c.value) << c.name;
        EXPECT_EQ(cell.isfixed(), c.fixed) << c.name;
    }
}

// Qt marks every child of a disabled widget disabled too (WA_Disabled), but only a
// widget disabled by itself carries WA_ForceDisabled: a board disabled before a game or
// after one must not turn its fixed cells into givens, nor have them read as such.
TEST(Cell, AGivenIsAFixedCellDisabledByItself) {
    const struct {
        const char* what;
        bool fixed, cellDisabled, boardDisabled;
        bool given;
    } cases[] = {
        {"fixed, all enabled", true, false, false, false},
        {"fixed in a disabled board", true, false, true, false},
        {"fixed and disabled itself", true, true, false, true},
        {"fixed, disabled itself, in a disabled board", true, true, true, true},
        {"not fixed, disabled itself", false, true, false, false},
        {"not fixed in a disabled board", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget board;
        auto* cell = new TCell(&board);
        cell->place(3, 1);
        cell->setIsfixed(c.fixed);
        cell->setValue(7);
        cell->setEnabled(!c.cellDisabled);
        board.setEnabled(!c.boardDisabled);
        EXPECT_EQ(cell->isGiven(), c.given);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cell);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.given ? "7 given" : "7");
    }
}

} // namespace
