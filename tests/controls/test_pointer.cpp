// Which control is under the pointer: leave before enter, disabled and hidden
// controls, the mouse held by whatever took the press, and trackers installed for a
// scope.
#include "ControlsFixture.h"
#include "PointerTracker.h"
#include "stdsudoku.h"

#include <QCursor>
#include <QDialog>
#include <QToolButton>

namespace {

class PointerOnBoard : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        board = new Tstdsudoku(&host);
        board->setBounds(10, 10, 450, 450);
        board->OnMouseDown = [this](TPanel*, TMouseButton, TShiftState, int x, int y) {
            log.push_back("board down " + std::to_string(x) + "," + std::to_string(y));
        };
        host.OnMouseDown = [this](TPanel*, TMouseButton, TShiftState, int, int) {
            log.push_back("host down");
        };
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                TCell* cell = board->cells[x][y];
                const std::string name = std::to_string(x) + std::to_string(y);
                cell->OnMouseEnter = [this, name](TPanel*) { log.push_back("enter " + name); };
                cell->OnMouseLeave = [this, name](TPanel*) { log.push_back("leave " + name); };
                cell->OnMouseDown = [this, name](TPanel*, TMouseButton, TShiftState, int, int) {
                    log.push_back("down " + name);
                };
                cell->OnClick = [this, name](TPanel*) { log.push_back("click " + name); };
                cell->OnMouseMove = [this, name](TPanel*, TShiftState, int, int) {
                    log.push_back("move " + name);
                };
            }
        }
        showHost();
    }

    // Shows an application-modal window away from the board.
    static void showModalElsewhere(QDialog& dialog) {
        dialog.setGeometry(700, 700, 50, 50);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
    }

    // The log without the pointer movements.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind("move ", 0) != 0)
                out.push_back(e);
        return out;
    }

    Tstdsudoku* board = nullptr;
    const QPoint middle{24, 24};
};

TEST_F(PointerOnBoard, LeaveOnTheOldCellComesBeforeEnterOnTheNext) {
    moveTo(board->cells[1][1], middle);
    moveTo(board->cells[1][1], {40, 30});
    moveTo(board->cells[2][1], middle);
    moveTo(board->cells[2][2], middle);
    moveTo(board, {50, 300}); // the line between two columns: no cell
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 11", "leave 11", "enter 21", "leave 21",
                                                  "enter 22", "leave 22"}));
    EXPECT_EQ(PointerTracker::current(), nullptr);
}

TEST_F(PointerOnBoard, DisabledBoardRaisesNothingAndThePressGoesBeneath) {
    board->setEnabled(false);
    settle();
    moveTo(board->cells[3][3], middle);
    moveTo(board->cells[4][3], middle);
    press(board->cells[4][3], middle);
    release(board->cells[4][3], middle);
    press(board->cells[4][3], middle, Qt::RightButton);
    release(board->cells[4][3], middle, Qt::RightButton);
    EXPECT_EQ(events(), (std::vector<std::string>{"host down", "host down"}));

    // Enabled again under the still pointer: the cell is found at the next check.
    log.clear();
    board->setEnabled(true);
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 43"}));
}

TEST_F(PointerOnBoard, DisabledCellIsTransparentOnAnEnabledBoard) {
    board->cells[5][5]->setEnabled(false);
    moveTo(board->cells[5][4], middle);
    moveTo(board->cells[5][5], middle);
    press(board->cells[5][5], {3, 4});
    release(board->cells[5][5], {3, 4});
    moveTo(board->cells[5][6], middle);
    // The press reaches the board at the cell's place: Left 201 + 3, Top 201 + 4.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"enter 54", "leave 54", "board down 204,205", "enter 56"}));
}

TEST_F(PointerOnBoard, CellHiddenOrDisabledUnderThePointerGetsItsLeave) {
    TCell* cell = board->cells[7][7];
    moveTo(cell, middle);
    cell->hide();
    settle();
    cell->show();
    settle();
    cell->setEnabled(false);
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 77", "leave 77", "enter 77", "leave 77"}));
}

TEST_F(PointerOnBoard, CheckPointerNowDecidesWithoutTheEventLoop) {
    moveTo(board->cells[6][6], middle);
    log.clear();
    board->cells[6][6]->hide();
    PointerTracker::checkPointerNow();
    EXPECT_EQ(events(), (std::vector<std::string>{"leave 66"}));
}

TEST_F(PointerOnBoard, PressedCellHoldsTheMouseUntilRelease) {
    moveTo(board->cells[1][1], middle);
    press(board->cells[1][1], middle);
    moveTo(board->cells[2][1], middle);
    moveTo(board->cells[1][1], middle);
    moveTo(board->cells[2][1], middle);
    release(board->cells[2][1], middle);
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 11", "down 11", "leave 11", "enter 11",
                                                  "leave 11", "enter 21"}));
}

// Whatever took the press keeps the pointer while any button is held: only it gets
// enter and leave, and the control under the pointer is decided again once the last
// button is up.
TEST_F(PointerOnBoard, AHeldPressKeepsThePointerWithTheControlThatTookIt) {
    auto* button = new QToolButton(&host);
    button->setGeometry(480, 20, 32, 32);
    auto* blank = new QWidget(&host);
    blank->setGeometry(480, 100, 80, 40);
    // Like the toolbar of the game, neither hands an ignored press on to a panel.
    for (QWidget* w : {static_cast<QWidget*>(button), blank}) {
        w->setAttribute(Qt::WA_NoMousePropagation);
        w->show();
    }
    const struct {
        const char* name;
        QWidget* origin;
        QPoint at;
        std::vector<Qt::MouseButton> buttons; // pressed in this order, released in this order
        std::vector<std::string> expected;
    } cases[] = {
        {"tool button", button, {16, 16}, {Qt::LeftButton}, {"last up", "enter 23"}},
        {"tool button, right", button, {16, 16}, {Qt::RightButton}, {"last up", "enter 23"}},
        {"tool button, two buttons",
         button,
         {16, 16},
         {Qt::LeftButton, Qt::RightButton},
         {"last up", "enter 23"}},
        {"bare widget", blank, {40, 20}, {Qt::LeftButton}, {"last up", "enter 23"}},
        {"bare panel", &host, {520, 300}, {Qt::LeftButton}, {"host down", "last up", "enter 23"}},
        // The pressed cell itself still learns that the pointer left it.
        {"cell",
         board->cells[1][1],
         middle,
         {Qt::LeftButton},
         {"down 11", "leave 11", "last up", "enter 23"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.origin, c.at);
        log.clear();
        for (Qt::MouseButton b : c.buttons)
            press(c.origin, c.at, b);
        moveTo(board->cells[2][2], middle);
        moveTo(board->cells[2][3], middle);
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            if (i + 1 == c.buttons.size())
                log.push_back("last up");
            release(board->cells[2][3], middle, c.buttons[i]);
        }
        EXPECT_EQ(events(), c.expected);
        moveTo(&host, {595, 595});
    }
}

TEST_F(PointerOnBoard, ModalWindowElsewhereBlocksTheBoard) {
    moveTo(board->cells[2][2], middle);
    QDialog dialog;
    showModalElsewhere(dialog);
    settle();
    // The blocked window sees none of the pointer's events.
    QCursor::setPos(board->cells[3][3]->mapToGlobal(middle));
    settle();
    dialog.hide();
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 22", "leave 22", "enter 33"}));
}

// A modal window opening during a hold blocks the window that held the pointer, so its
// release never arrives there: the hold ends when the modal window opens.
TEST_F(PointerOnBoard, AModalWindowOpenedDuringAHoldEndsIt) {
    moveTo(board->cells[1][1], middle);
    press(board->cells[1][1], middle);
    QDialog dialog;
    showModalElsewhere(dialog);
    settle();
    release(board->cells[1][1], middle);
    QCursor::setPos(board->cells[3][3]->mapToGlobal(middle));
    dialog.hide();
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 11", "down 11", "leave 11", "enter 33"}));
}

// The fixture's tracker hands over to one made for a scope and takes over again when
// it goes; each leaves the control it entered, and only one of them speaks at a time.
TEST_F(PointerOnBoard, AScopedTrackerTakesOverAndHandsBack) {
    moveTo(board->cells[1][1], middle);
    {
        PointerTracker scoped;
        moveTo(board->cells[2][1], middle);
        EXPECT_EQ(PointerTracker::current(), board->cells[2][1]);
    }
    EXPECT_EQ(PointerTracker::current(), nullptr);
    moveTo(board->cells[2][2], middle);
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 11", "leave 11", "enter 21", "leave 21",
                                                  "enter 22"}));
}

TEST_F(PointerOnBoard, MovesAreReportedToTheCellUnderThePointer) {
    moveTo(board->cells[8][2], middle);
    moveTo(board->cells[8][2], {10, 10});
    int moves = 0;
    for (const auto& e : log)
        moves += e == "move 82";
    EXPECT_EQ(moves, 2);
}

} // namespace
