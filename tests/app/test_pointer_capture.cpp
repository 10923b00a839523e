// The pointer held by whatever took the press, in the real main window: dragging from
// the toolbar, its bare area or the board's panel onto an empty cell frames nothing
// until the button is released, and a menu opened by a press leaves no hold behind.
#include "AppText.h"
#include "GameFixture.h"

#include <QMenu>
#include <QMenuBar>

using PointerCapture = GameFixture;

TEST_F(PointerCapture, ACellDraggedOntoIsEnteredOnlyAtRelease) {
    startKnownGame();
    ASSERT_TRUE(form->ToolButton4->isEnabled());
    ASSERT_FALSE(knownGiven(1, 1));
    ASSERT_FALSE(knownGiven(2, 1));
    const struct {
        const char* name;
        QWidget* origin;
        QPoint at;
    } cases[] = {
        {"Check Error button", form->ToolButton4, middle(form->ToolButton4)},
        {"bare toolbar", form->ToolBar1, QPoint(480, 20)},
        {"bare panel", form->Panel1, QPoint(8, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(form->Panel1, QPoint(8, 8)); // clears the status line
        moveTo(c.origin, c.at);
        QTest::mousePress(window(), Qt::LeftButton, {}, inWindow(c.origin, c.at));
        settle();
        moveTo(cell(1, 1));
        moveTo(cell(2, 1));
        EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsNone);
        EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsNone);
        EXPECT_NE(form->sb1->panelText(), apptext::kCellStatus);

        QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow(cell(2, 1), middle(cell(2, 1))));
        settle();
        EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsNone);
        EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsSingle);
        EXPECT_EQ(form->sb1->panelText(), apptext::kCellStatus);
        EXPECT_TRUE(desktop.notices.isEmpty()); // released off the button: no Check Error
    }
}

// The menu that a press on the menu bar opens takes the mouse from the bar, and gives
// it back to nobody when it closes: from then on the pointer enters cells again, even
// before the button is up.
TEST_F(PointerCapture, AMenuOpenedByAPressLeavesNoHoldBehind) {
    startKnownGame();
    QMenuBar* bar = form->menuBar();
    const QPoint title = bar->actionGeometry(form->NewGame1->menuAction()).center();
    moveTo(bar, title);
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow(bar, title));
    settle();
    ASSERT_TRUE(form->NewGame1->isVisible());
    moveTo(cell(1, 1)); // the open menu alone takes the pointer
    EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsNone);

    QTest::keyClick(form->NewGame1, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(form->NewGame1->isVisible());
    moveTo(cell(2, 1));
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(form->sb1->panelText(), apptext::kCellStatus);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow(cell(2, 1), middle(cell(2, 1))));
    settle();
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsSingle);
}
