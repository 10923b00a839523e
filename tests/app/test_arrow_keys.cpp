// The arrow keys with real key input: they move the selection and its frame from cell
// to cell as pointing does, type nothing, clear no mark, run no solved check, do
// nothing while the ring is open or before a game, and give way to the pointer.
//
// On the known game, givens lie where (x + 2y) % 5 == 0: in row 1 at columns 3 and 8,
// in column 1 at rows 2 and 7.
#include "AppText.h"
#include "GameFixture.h"

#include <QKeySequence>

#include <string>
#include <vector>

namespace {

class ArrowKeys : public GameFixture {
protected:
    void arrow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window(), key, modifiers);
        settle();
    }
    // The cells that show the selection frame.
    std::vector<TCellPos> framed() const {
        std::vector<TCellPos> cells;
        for (int y = 1; y <= 9; ++y)
            for (int x = 1; x <= 9; ++x)
                if (cell(x, y)->BorderStyle() == TBorderStyle::bsSingle)
                    cells.push_back({x, y});
        return cells;
    }
};

TEST_F(ArrowKeys, MoveTheSelectionAndItsFrameToTheNextCellThatTakesADigit) {
    startKnownGame();
    struct Step {
        Qt::Key key;
        TCellPos to;
    };
    const Step steps[] = {
        {Qt::Key_Right, {1, 1}}, // no selection: the first cell in reading order
        {Qt::Key_Left, {1, 1}},  // nothing before it
        {Qt::Key_Right, {2, 1}}, {Qt::Key_Right, {4, 1}}, // past the given [3][1]
        {Qt::Key_Down, {4, 2}},  {Qt::Key_Up, {4, 1}},    {Qt::Key_Up, {4, 1}}, // the column's end
        {Qt::Key_End, {4, 1}}, // no other key moves it
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        arrow(step.key);
        EXPECT_EQ(selection(), step.to);
        EXPECT_EQ(framed(), std::vector<TCellPos>{step.to});
        EXPECT_TRUE(cell(step.to.x, step.to.y)->reportsFocus());
    }
    EXPECT_EQ(form->sb1->panelText(), apptext::kCellStatus);
    // Down column 1 skips the given at row 2; Right at a row's end goes on to the next row.
    moveTo(cell(1, 1));
    arrow(Qt::Key_Down);
    EXPECT_EQ(selection(), (TCellPos{1, 3}));
    moveTo(cell(9, 1));
    arrow(Qt::Key_Right);
    EXPECT_EQ(selection(), (TCellPos{2, 2}));
    // An arrow with a modifier is no arrow here.
    arrow(Qt::Key_Right, Qt::ShiftModifier);
    arrow(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(selection(), (TCellPos{2, 2}));
}

TEST_F(ArrowKeys, TypeNothingClearNoMarkAndRunNoSolvedCheck) {
    startKnownGame();
    fillAllBut(1, 1);
    cell(1, 1)->setValue(9); // wrong: the board is full but not solved
    form->ToolButton4->click();
    ASSERT_TRUE(cell(1, 1)->isMarked());
    const TForm1::GameState before = game();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        arrow(key);
    EXPECT_TRUE(cell(1, 1)->isMarked());
    EXPECT_EQ(desktop.notices, QStringList());
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(cell(x, y)->Caption().toStdString(),
                      before.board.cell[x][y].showsDigit
                          ? std::to_string(before.board.cell[x][y].value)
                          : std::string())
                << x << "," << y;
    EXPECT_FALSE(form->ringOpen());
}

TEST_F(ArrowKeys, DoNothingWhileTheRingIsOpenOrBeforeAGame) {
    arrow(Qt::Key_Right); // no game yet: the board takes no input
    EXPECT_EQ(selection(), (TCellPos{0, 0}));
    EXPECT_TRUE(framed().empty());

    startKnownGame();
    press(cell(2, 1));
    ASSERT_TRUE(form->ringOpen());
    moveTo(form->ToolBar1, QPoint(480, 30));
    arrow(Qt::Key_Right);
    EXPECT_EQ(selection(), (TCellPos{2, 1}));
    EXPECT_TRUE(form->ringOpen());
}

TEST_F(ArrowKeys, ThePointerTakesOverWhenItEntersACell) {
    startKnownGame();
    moveTo(cell(4, 5));
    arrow(Qt::Key_Right); // from the pointer's cell on, past the given [5][5]
    EXPECT_EQ(selection(), (TCellPos{6, 5}));
    EXPECT_EQ(framed(), (std::vector<TCellPos>{{6, 5}}));
    // The pointer leaving another cell keeps the keys' selection...
    moveTo(form->ToolBar1, QPoint(480, 30));
    EXPECT_EQ(selection(), (TCellPos{6, 5}));
    type('4');
    EXPECT_EQ(cell(6, 5)->Caption(), "4");
    // ...entering a cell takes it over, frame and all...
    moveTo(cell(2, 1));
    EXPECT_EQ(selection(), (TCellPos{2, 1}));
    EXPECT_EQ(framed(), (std::vector<TCellPos>{{2, 1}}));
    // ...and leaving the selected cell ends the selection, as ever.
    arrow(Qt::Key_Left);
    EXPECT_EQ(selection(), (TCellPos{1, 1}));
    moveTo(cell(1, 1));
    moveTo(form->ToolBar1, QPoint(480, 30));
    EXPECT_EQ(selection(), (TCellPos{0, 0}));
    EXPECT_TRUE(framed().empty());
}

} // namespace
