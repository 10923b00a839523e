// The board: cell layout, painted lines, loading a puzzle and the font colours, and what
// a screen reader hears while the board is built and a puzzle dealt.
#include "AccessibilityListener.h"
#include "ControlsFixture.h"
#include "stdsudoku.h"

#include <QAccessible>

#include <map>
#include <set>
#include <string>

namespace {

TEST(Board, CornerCellsAndIndices) {
    Tstdsudoku board;
    EXPECT_EQ(board.Width(), 450);
    EXPECT_EQ(board.Height(), 450);
    EXPECT_EQ(board.Caption(), QStringLiteral(" "));
    EXPECT_EQ(board.BevelOuter(), TBevel::bvNone);
    const struct {
        int x, y;
        QRect bounds;
    } corners[] = {
        {1, 1, {2, 2, 48, 48}},   {9, 9, {401, 401, 47, 47}}, {9, 1, {401, 2, 47, 48}},
        {1, 9, {2, 401, 48, 47}}, {5, 3, {201, 101, 48, 48}},
    };
    for (const auto& c : corners) {
        const TCell* cell = board.cells[c.x][c.y];
        EXPECT_EQ(QRect(cell->Left(), cell->Top(), cell->Width(), cell->Height()), c.bounds)
            << c.x << "," << c.y;
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TCell* cell = board.cells[x][y];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->parentWidget(), &board);
            EXPECT_EQ(cell->x, x);
            EXPECT_EQ(cell->y, y);
            EXPECT_FALSE(cell->isfixed());
            EXPECT_EQ(cell->value(), 0);
            EXPECT_TRUE(cell->Caption().isEmpty());
            EXPECT_EQ(cell->captionFont().pixelSize(), 21);
            EXPECT_TRUE(cell->captionFont().bold());
        }
    }
    EXPECT_EQ(board.fixcolor(), clBlack);
    EXPECT_EQ(board.bigcolor(), clBlue);
}

// Every pixel of the painted board: black on a line, white inside a cell, the
// board's own colour in the gaps the lines leave.
TEST(Board, PaintedLinesFillExactlyTheListedPixels) {
    Tstdsudoku board;
    board.setColor(0x00FFFF); // yellow, to tell the gaps from everything else
    const std::set<int> black = {0, 1, 50, 100, 149, 150, 200, 250, 299, 300, 350, 399, 448, 449};
    std::set<int> covered;
    for (int i = 1; i <= 9; ++i)
        for (int p = board.cells[i][1]->Left();
             p < board.cells[i][1]->Left() + board.cells[i][1]->Width(); ++p)
            covered.insert(p);

    const QImage image = grabImage(&board);
    ASSERT_EQ(image.size(), QSize(450, 450));
    int wrong = 0;
    for (int row = 0; row < 450; ++row) {
        for (int col = 0; col < 450; ++col) {
            QColor expected;
            if (black.count(col) || black.count(row))
                expected = Qt::black;
            else if (covered.count(col) && covered.count(row))
                expected = Qt::white;
            else
                expected = QColor(255, 255, 0);
            if (image.pixelColor(col, row) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << col << "," << row << " is "
                              << image.pixelColor(col, row).name().toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
    // The background shows beside the thin lines at 99, 199, 249, 349 and 400.
    for (int gap : {99, 199, 249, 349, 400})
        EXPECT_EQ(image.pixelColor(gap, 25), QColor(255, 255, 0)) << gap;
}

// A grid whose givens sit on a diagonal pattern, each node's digit derived from
// its place.
TQJ mixedGrid() {
    TQJ q;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            q.grid[x][y] = TNode{x, y, (x + 2 * y) % 9 + 1, (x + y) % 3 == 0};
    return q;
}

void expectInitialState(const Tstdsudoku& board, const TQJ& q) {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TNode& node = q.grid[x][y];
            const TCell* cell = board.cells[x][y];
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            EXPECT_EQ(cell->value(), node.value);
            EXPECT_EQ(cell->isfixed(), node.isfixed);
            EXPECT_EQ(cell->isEnabled(), !node.isfixed);
            EXPECT_EQ(cell->Caption(), node.isfixed ? QString::number(node.value) : QString());
            EXPECT_EQ(cell->fontColor(), node.isfixed ? board.fixcolor() : board.bigcolor());
            EXPECT_EQ(cell->Color(), clWhite);
        }
    }
}

TEST(Board, LoadPuzzleShowsGivensAndHidesTheRest) {
    Tstdsudoku board;
    board.setFixcolor(clBlack);
    board.setBigcolor(clBlue);
    const TQJ q = mixedGrid();
    board.LoadPuzzle(q);
    expectInitialState(board, q);
    EXPECT_EQ(board.cells[1][2]->Caption(), QStringLiteral("6")); // given, (1 + 4) % 9 + 1
    EXPECT_EQ(board.cells[1][1]->value(), 4);                     // hidden, (1 + 2) % 9 + 1
}

TEST(Board, LoadPuzzleOverAPlayedBoardRestoresTheInitialState) {
    Tstdsudoku board;
    TQJ first = mixedGrid();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            first.grid[x][y].isfixed = !first.grid[x][y].isfixed;
    board.LoadPuzzle(first);
    // Play on it: entries, red marks, a frame, a given turned into a blank.
    board.cells[1][1]->setValue(9);
    board.cells[2][2]->setColor(clRed);
    board.cells[3][3]->setFontColor(clRed);
    board.cells[4][4]->setBorderStyle(TBorderStyle::bsSingle);
    board.cells[5][5]->setIsfixed(false);

    const TQJ q = mixedGrid();
    board.LoadPuzzle(q);
    expectInitialState(board, q);
    EXPECT_EQ(board.cells[4][4]->BorderStyle(), TBorderStyle::bsSingle); // not the board's business
}

TEST(Board, ColourSettersTouchOnlyTheirKind) {
    Tstdsudoku board;
    board.setFixcolor(clBlack); // no cell is fixed yet: nothing changes
    board.setBigcolor(clBlue);  // all 81 cells take blue
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(board.cells[x][y]->fontColor(), clBlue);

    board.LoadPuzzle(mixedGrid());
    board.setBigcolor(clRed);
    board.setFixcolor(0x00FF00);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(board.cells[x][y]->fontColor(),
                      board.cells[x][y]->isfixed() ? 0x00FF00u : clRed)
                << x << "," << y;
}

TEST(Board, BigcolorWhileAllFixedIsStoredForTheNextLoad) {
    Tstdsudoku board;
    TQJ allFixed = mixedGrid();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            allFixed.grid[x][y].isfixed = true;
    board.LoadPuzzle(allFixed);
    board.setBigcolor(clRed);
    EXPECT_EQ(board.bigcolor(), clRed);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(board.cells[x][y]->fontColor(), clBlack);
    board.LoadPuzzle(mixedGrid());
    EXPECT_EQ(board.cells[1][1]->fontColor(), clRed);
}

// Digits are drawn in their cell's font colour; a disabled given looks the same.
TEST(Board, DigitsAppearInTheirColours) {
    Tstdsudoku board;
    board.setFixcolor(clBlack);
    board.setBigcolor(clBlue);
    board.LoadPuzzle(mixedGrid());
    board.cells[1][1]->setValue(4); // the player's entry
    board.setEnabled(false);
    const QImage image = grabImage(&board);
    auto inkIn = [&image](const TCell* cell, QColor ink) {
        int count = 0;
        for (int y = cell->Top(); y < cell->Top() + cell->Height(); ++y)
            for (int x = cell->Left(); x < cell->Left() + cell->Width(); ++x)
                count += image.pixelColor(x, y) == ink;
        return count;
    };
    EXPECT_GT(inkIn(board.cells[1][2], Qt::black), 20); // given "6"
    EXPECT_EQ(inkIn(board.cells[1][2], Qt::blue), 0);
    EXPECT_GT(inkIn(board.cells[1][1], Qt::blue), 20); // entered "4"
    EXPECT_EQ(inkIn(board.cells[1][1], Qt::black), 0);
    EXPECT_EQ(inkIn(board.cells[3][1], Qt::white), 48 * 48); // empty
}

TEST(Board, ClearMarksWhitensAndKeepsEverythingElse) {
    Tstdsudoku board;
    board.LoadPuzzle(mixedGrid());
    board.cells[1][1]->setValue(8);
    board.cells[1][1]->setColor(clRed);
    board.cells[1][1]->setFontColor(0x123456);
    board.cells[9][9]->setColor(clRed);
    board.ClearMarks();
    EXPECT_EQ(board.cells[1][1]->Color(), clWhite);
    EXPECT_EQ(board.cells[9][9]->Color(), clWhite);
    EXPECT_EQ(board.cells[1][1]->Caption(), QStringLiteral("8"));
    EXPECT_EQ(board.cells[1][1]->value(), 8);
    EXPECT_EQ(board.cells[1][1]->fontColor(), 0x123456u);
}

// --- what a screen reader hears ---

QString nameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// A board built while a screen reader listens tells it nothing: its cells are told about
// only once they have their place, and from what they show then. A cell's first change
// is told, a change that changes nothing is not.
TEST(BoardSpeech, BuildingTheBoardRaisesNoNameOrStateEvent) {
    Listener listener;
    Tstdsudoku board;
    EXPECT_EQ(Listener::count(QAccessible::NameChanged), 0);
    EXPECT_EQ(Listener::count(QAccessible::StateChanged), 0);

    listener.clear();
    board.cells[4][2]->setColor(clWhite); // white already
    board.cells[1][1]->setValue(5);
    ASSERT_EQ(Listener::heard().size(), 1u);
    EXPECT_EQ(Listener::heard().front().object, board.cells[1][1]);
    EXPECT_EQ(Listener::heard().front().type, QAccessible::NameChanged);
    EXPECT_EQ(Listener::heard().front().name.toStdString(), "5");
}

// Dealing a puzzle tells each cell's new state, never a step on the way to it: a cell to
// fill remembers its solution digit, and a screen reader that heard it named by that
// digit, if only for a moment, would give the answer away. Checked on a fresh board and
// on one in play, with the player's digits, a mark, givens that become cells to fill and
// cells to fill that become givens.
TEST(BoardSpeech, ADealNamesEachCellOnlyByWhatItEndsWith) {
    Listener listener;
    Tstdsudoku board;
    const TQJ first = gridOf(0, [](int x, int y) { return (x + y) % 3 == 0; });
    const TQJ second = gridOf(4, [](int x, int y) { return (x + y) % 3 == (x <= 5 ? 0 : 1); });
    const struct {
        const char* what;
        bool inPlay; // whether the player has entered digits before the deal
        const TQJ& grid;
    } deals[] = {
        {"a fresh board", false, first},
        {"a board in play", true, second},
    };
    for (const auto& deal : deals) {
        SCOPED_TRACE(deal.what);
        if (deal.inPlay) {
            board.cells[1][1]->setValue(9); // a player's digit
            board.cells[4][1]->setValue(3); // and one Check Error marked
            board.cells[4][1]->setColor(clRed);
        }
        std::map<QObject*, QString> before;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                before[board.cells[x][y]] = nameOf(board.cells[x][y]);
        listener.clear();
        board.LoadPuzzle(deal.grid);
        std::map<QObject*, QStringList> heard;
        for (const Heard& h : Listener::heard())
            if (h.type == QAccessible::NameChanged)
                heard[h.object] << h.name;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
                TCell* cell = board.cells[x][y];
                const QString after = nameOf(cell);
                const QStringList& names = heard[cell];
                const TNode& node = deal.grid.grid[x][y];
                ASSERT_EQ(after.toStdString(),
                          node.isfixed ? std::to_string(node.value) + " given" : "empty");
                const bool endsEmpty = after == QStringLiteral("empty");
                for (const QString& name : names)
                    EXPECT_FALSE(endsEmpty && name.at(0).isDigit())
                        << "named " << name.toStdString();
                EXPECT_TRUE(after == before[cell] || !names.isEmpty())
                    << "its new name was not told";
                EXPECT_TRUE(names.isEmpty() || names.back() == after)
                    << "told " << names.join(", ").toStdString();
            }
        }
    }
}

} // namespace
