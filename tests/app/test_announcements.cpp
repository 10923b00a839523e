// What a screen reader's user hears of each change a player makes or asks for, read
// where the desktop's bridge reads it: the announcer's events. Short, content first,
// and only what the screen reader does not say by itself: from Qt 6.8 on it says the
// focused cell's new name and the window's new caption, and the game leaves those out.
// Said while the window is not active, it waits until the window is active again.
#include "AccessibilityListener.h"
#include "GameFixture.h"
#include "PlayRules.h"
#include "PrintQString.h"

#include <QAccessible>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr bool kReaderSaysNames = TAnnouncer::kReaderSaysNewNames;

class Announcements : public GameFixture {
protected:
    Listener listener;

    void SetUp() override {
        GameFixture::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // What the announcer said since the listener was last cleared, in order. Before
    // Qt 6.8 each announcement names the announcer and then shows it; from 6.8 it is an
    // announcement event of its own.
    QStringList said() const {
        QStringList texts;
        for (const Heard& h : Listener::heard())
            if (h.object == form->announcer && h.type == kAnnouncementEvent)
                texts << h.name;
        return texts;
    }
    // Waits for a board's announcement, which Qt before 6.8 holds back a moment.
    QStringList saidAfterBoardChange() {
        // A time-out shows as nothing said.
        (void)QTest::qWaitFor([&] { return !said().isEmpty(); }, 4 * TAnnouncer::kAfterBoardChange);
        return said();
    }
    static constexpr QAccessible::Event kAnnouncementEvent =
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessible::Announcement;
#else
        QAccessible::NameChanged;
#endif
    // The known game, with what its deal said heard and forgotten.
    void startGame() {
        startKnownGame();
        saidAfterBoardChange();
        listener.clear();
    }
    void doAction(QObject* object, const QString& action) {
        doAccessibleAction(object, action);
        settle();
    }
};

TEST_F(Announcements, EveryChangeIsHeardOnceInFewWords) {
    struct Case {
        const char* what;
        std::function<void()> act;
        QString heard;       // before Qt 6.8
        QString heardByName; // from Qt 6.8, where the focused cell's new name is heard
    };
    const QString typed = QStringLiteral("5, row 1 column 1");
    const std::vector<Case> cases = {
        {"a digit typed into the selected cell",
         [&] {
             moveTo(cell(1, 1));
             listener.clear();
             type('5');
         },
         typed,
         {}},
        {"a digit from the ring",
         [&] {
             press(cell(1, 1));
             listener.clear();
             press(form->Circle[5]);
         },
         typed,
         {}},
        {"a key with no cell selected", [&] { type('5'); }, "no cell selected", "no cell selected"},
        {"a digit that clears Check Error's marks",
         [&] {
             cell(2, 1)->setValue(7);
             form->ToolButton4->click();
             moveTo(cell(1, 1));
             listener.clear();
             type('5');
         },
         "5, row 1 column 1, marks cleared", "marks cleared"},
        {"a right press empties the cell under the pointer",
         [&] {
             cell(1, 1)->setValue(5);
             moveTo(cell(1, 1));
             listener.clear();
             press(cell(1, 1), Qt::RightButton);
         },
         "empty, row 1 column 1",
         {}},
        {"a cell emptied by its Clear action, not being the focus",
         [&] {
             cell(2, 1)->setValue(5);
             doAction(cell(2, 1), QStringLiteral("Clear"));
         },
         "empty, row 1 column 2", "empty, row 1 column 2"},
        {"a hint", [&] { form->ToolButton3->click(); }, "hint 1, row 1 column 1",
         "hint 1, row 1 column 1"},
        {"a hint into the selected cell",
         [&] {
             moveTo(cell(1, 1));
             listener.clear();
             form->ToolButton3->click();
         },
         "hint 1, row 1 column 1", "hint"},
        {"a hint with no empty cell",
         [&] {
             fillAllBut(1, 1);
             cell(1, 1)->setValue(9);
             form->ToolButton3->click();
         },
         "no empty cell", "no empty cell"},
        {"Check Error, the marks in reading order",
         [&] {
             cell(2, 2)->setValue(9); // row 2 column 2
             cell(2, 1)->setValue(9); // row 1 column 2
             form->ToolButton4->click();
         },
         "2 wrong: row 1 column 2, row 2 column 2", "2 wrong: row 1 column 2, row 2 column 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(form->ToolBar1, QPoint(480, 30));
        startGame();
        c.act();
        const QString expected = kReaderSaysNames ? c.heardByName : c.heard;
        EXPECT_EQ(said(), expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

TEST_F(Announcements, CheckErrorWithoutErrorsLeavesItToTheBox) {
    startGame();
    form->ToolButton4->click();
    EXPECT_EQ(said(), QStringList());
    EXPECT_EQ(desktop.notices, QStringList{"Sudoku is OK so far.."});
}

TEST_F(Announcements, RestartSaysHowManyCellsItEmptied) {
    startGame();
    cell(1, 1)->setValue(1);
    cell(2, 1)->setValue(9);
    cell(4, 1)->setValue(4);
    desktop.confirmAnswers.push_back(ConfirmResult::Yes);
    listener.clear();
    form->ToolButton5->click();
    EXPECT_EQ(saidAfterBoardChange(), QStringList{"3 cells emptied"});
}

TEST_F(Announcements, ANewBoardSaysItsLevelAndHowManyCellsAreEmpty) {
    // The caption stays "Velmor 1.0 - Easy": the level is said whatever the Qt.
    startGame();
    form->bteasy->click();
    const int empty = EmptyCount(game().board);
    EXPECT_EQ(saidAfterBoardChange(),
              QStringList{QStringLiteral("Easy, %1 empty cells").arg(empty)});
    // A new caption names the level; a screen reader that says new names says it.
    listener.clear();
    form->btnormal->click();
    const int normalEmpty = EmptyCount(game().board);
    EXPECT_EQ(saidAfterBoardChange(),
              QStringList{kReaderSaysNames
                              ? QStringLiteral("%1 empty cells").arg(normalEmpty)
                              : QStringLiteral("Normal, %1 empty cells").arg(normalEmpty)});
    // An opened board, a level without a name: only the count.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("level7.std"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QString solution, givens, shown;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y) {
                solution += QString::number(knownSolution(x, y));
                givens += knownGiven(x, y) ? QStringLiteral("1") : QStringLiteral("0");
                shown +=
                    knownGiven(x, y) ? QString::number(knownSolution(x, y)) : QStringLiteral("0");
            }
        out.write((solution + "\r\n" + givens + "\r\n" + shown + "\r\n7\r\n").toLatin1());
    }
    desktop.openAnswers.push_back(file);
    listener.clear();
    form->Open1->trigger();
    EXPECT_EQ(saidAfterBoardChange(),
              QStringList{QStringLiteral("%1 empty cells").arg(EmptyCount(game().board))});
}

TEST_F(Announcements, WhatIsSaidWhileTheWindowIsInactiveWaitsForIt) {
    startGame();
    // Selected by a key, so that the pointer's leaving the window keeps the selection:
    // the focus once the window is active again.
    QTest::keyClick(window(), Qt::Key_Right);
    settle();
    ASSERT_EQ(selection(), (TCellPos{1, 1}));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    listener.clear();
    cell(2, 1)->setValue(9);
    form->ToolButton4->click(); // as a script or a box's answer would, unseen
    EXPECT_EQ(said(), QStringList());
    // Nor does a cell selected in the inactive window take the focus.
    QTest::keyClick(window(), Qt::Key_Right);
    settle();
    ASSERT_EQ(selection(), (TCellPos{2, 1}));
    EXPECT_FALSE(listener.raised(cell(2, 1), QAccessible::Focus));
    QTest::keyClick(window(), Qt::Key_Left);
    settle();
    EXPECT_FALSE(listener.raised(cell(1, 1), QAccessible::Focus));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The focus first, then what waited.
    EXPECT_EQ(said(), QStringList{"1 wrong: row 1 column 2"});
    const auto& heard = Listener::heard();
    const auto focus = std::find_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.object == cell(1, 1) && h.type == QAccessible::Focus;
    });
    const auto news = std::find_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.object == form->announcer && h.type == kAnnouncementEvent;
    });
    ASSERT_NE(focus, heard.end());
    EXPECT_LT(focus, news);
}

} // namespace
