// Which control is under the pointer: leave before enter, disabled and hidden
// controls, the mouse held by a pressed control.
#include "ControlsFixture.h"
#include "PointerTracker.h"
#include "stdsudoku.h"

#include <QCursor>
#include <QDialog>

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

TEST_F(PointerOnBoard, ModalWindowElsewhereBlocksTheBoard) {
    moveTo(board->cells[2][2], middle);
    QDialog dialog;
    dialog.setGeometry(700, 700, 50, 50);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    settle();
    // The blocked window sees none of the pointer's events.
    QCursor::setPos(board->cells[3][3]->mapToGlobal(middle));
    settle();
    dialog.hide();
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{"enter 22", "leave 22", "enter 33"}));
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
