// Play with real pointer and key input: selection and ring states, ring positions,
// keys, the solved notice, Check Error, hint, Restart and Show Solution.
#include "AppText.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"

#include <QKeySequence>
#include <QPushButton>
#include <QTimer>

using Play = GameFixture;

TEST_F(Play, PointingSelectsFramesAndShowsTheStatusText) {
    startKnownGame();
    moveTo(cell(1, 1));
    EXPECT_EQ(selection(), (TCellPos{1, 1}));
    EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(form->sb1->panelText(), apptext::kCellStatus);
    EXPECT_EQ(form->sb1->Color(), 0x79BCFFu);

    moveTo(cell(2, 1)); // straight onto the neighbour
    EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(selection().x, 2);

    moveTo(cell(3, 1)); // a given: leave [2][1], nothing entered
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(cell(3, 1)->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(selection().x, 0);
    EXPECT_TRUE(form->stdsudoku1->updatesEnabled());
}

TEST_F(Play, RingAroundTheTopLeftCellMatchesTheWorkedExample) {
    startKnownGame();
    press(cell(1, 1));
    ASSERT_TRUE(form->ringOpen());
    const QPoint expected[] = {{43, 6},  {62, 13}, {73, 31}, {69, 51}, {53, 64},
                               {33, 64}, {17, 51}, {13, 31}, {24, 13}};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(form->Circle[k]->pos(), expected[k - 1]) << "Circle" << k;
        EXPECT_TRUE(form->Circle[k]->isVisible());
    }
    EXPECT_EQ(selection(), (TCellPos{1, 1}));
    EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsSingle); // the pointer never left
}

TEST_F(Play, EveryRingStaysInsidePanel1AboveTheStatusBar) {
    const QRect allowed(0, 0, form->Panel1->width(), form->sb1->y());
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const TCell* c = cell(x, y);
            const int cx = form->stdsudoku1->Left() + c->Left() + c->Width() / 2;
            const int cy = form->stdsudoku1->Top() + c->Top() + c->Height() / 2;
            for (int k = 1; k <= 9; ++k) {
                const QRect button(TForm1::ringButtonPosition(k, cx, cy), QSize(20, 20));
                EXPECT_TRUE(allowed.contains(button)) << x << "," << y << " Circle" << k;
            }
        }
}

TEST_F(Play, RingTransitions) {
    startKnownGame();
    cell(2, 1)->setValue(5);

    press(cell(1, 1)); // Pointing -> Ring open
    ASSERT_TRUE(form->ringOpen());
    moveTo(cell(2, 1)); // entering another cell changes nothing; leaving only unframes
    EXPECT_EQ(selection().x, 1);
    EXPECT_EQ(cell(1, 1)->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsNone);

    press(cell(2, 1), Qt::RightButton); // only closes the ring; the digit stays
    EXPECT_FALSE(form->ringOpen());
    EXPECT_EQ(cell(2, 1)->Caption(), "5");
    EXPECT_EQ(selection().x, 1); // kept

    press(cell(2, 1)); // opens around the cell under the pointer
    EXPECT_TRUE(form->ringOpen());
    EXPECT_EQ(selection().x, 2);
    press(cell(4, 4)); // a left press on any cell only closes it
    EXPECT_FALSE(form->ringOpen());
    EXPECT_EQ(selection().x, 2);

    press(cell(4, 4));
    ASSERT_TRUE(form->ringOpen());
    press(form->Panel1, Qt::MiddleButton, QPoint(8, 8)); // any button on the bare panel
    EXPECT_FALSE(form->ringOpen());

    press(cell(4, 4), Qt::MiddleButton); // nothing
    EXPECT_FALSE(form->ringOpen());

    // A double click opens the ring with its first press and closes it with its second.
    const QPoint at = inWindow(cell(4, 4), middle(cell(4, 4)));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_FALSE(form->ringOpen());
    EXPECT_EQ(selection().x, 4);
}

TEST_F(Play, RightPressEmptiesAndClearsMarksWithoutTheSolvedCheck) {
    startKnownGame();
    fillAllBut(0, 0);
    cell(1, 1)->setColor(TForm1::kErrorMark);
    press(cell(2, 1), Qt::RightButton);
    EXPECT_EQ(cell(2, 1)->Caption(), "");
    EXPECT_EQ(cell(2, 1)->value(), 0);
    EXPECT_EQ(cell(1, 1)->Color(), clWhite);
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(Play, GivensTakeNoPointerInput) {
    startKnownGame();
    ASSERT_TRUE(knownGiven(3, 1));
    moveTo(cell(3, 1));
    EXPECT_EQ(selection().x, 0);
    press(cell(3, 1), Qt::RightButton);
    EXPECT_EQ(cell(3, 1)->Caption(), "3");
    press(cell(3, 1)); // goes to the board beneath: no ring
    EXPECT_FALSE(form->ringOpen());
}

TEST_F(Play, RingButtonsHoverAndPick) {
    startKnownGame();
    press(cell(1, 1));
    TCircle* seven = form->Circle[7];
    moveTo(seven);
    EXPECT_EQ(seven->Color(), TForm1::kRingHover);
    moveTo(form->Circle[1]);
    EXPECT_EQ(seven->Color(), TForm1::kRingColor);
    EXPECT_EQ(form->Circle[1]->Color(), TForm1::kRingHover);

    cell(5, 5)->setColor(TForm1::kErrorMark);
    press(seven);
    EXPECT_EQ(cell(1, 1)->Caption(), "7");
    EXPECT_FALSE(form->ringOpen());
    EXPECT_EQ(cell(5, 5)->Color(), clWhite);
    EXPECT_EQ(selection().x, 1);

    // Hidden under the pointer, Circle7 got its leave: normal colour when shown again.
    press(cell(1, 1));
    EXPECT_EQ(seven->Color(), TForm1::kRingColor);
    press(seven);

    moveTo(cell(2, 1)); // pointing works on after a pick
    EXPECT_EQ(selection().x, 2);
    EXPECT_EQ(cell(2, 1)->BorderStyle(), TBorderStyle::bsSingle);
}

TEST_F(Play, KeysWithAndWithoutSelection) {
    startKnownGame();
    const struct {
        char key;
        const char* shown; // in [1][1] after the key, having held "4"
    } cases[] = {{'5', "5"}, {'9', "9"}, {'0', "4"}, {'a', "4"}, {' ', "4"}, {'\b', "4"}};
    for (const auto& c : cases) {
        moveTo(cell(1, 1));
        cell(1, 1)->setValue(4);
        cell(6, 6)->setColor(TForm1::kErrorMark);
        type(c.key);
        EXPECT_EQ(cell(1, 1)->Caption(), c.shown) << int(c.key);
        EXPECT_EQ(cell(6, 6)->Color(), clWhite) << int(c.key); // every key clears marks
    }

    // Chords: Alt and the logo key type nothing at all; Ctrl types only control
    // characters, which clear the marks but enter no digit. Return, Escape, Tab and
    // Backspace type control characters too; Delete, though the platform attaches the
    // DEL character to it, is an editing key and types nothing.
    const struct {
        Qt::Key key;
        const char* text; // as the platform attaches it
        Qt::KeyboardModifiers chord;
        bool clears;
        const char* shown;
    } keys[] = {
        {Qt::Key_5, "5", Qt::AltModifier, false, "4"},
        {Qt::Key_5, "5", Qt::MetaModifier, false, "4"},
        {Qt::Key_5, "5", Qt::ControlModifier, false, "4"},
        {Qt::Key_5, "5", Qt::ControlModifier | Qt::AltModifier, false, "4"},
        {Qt::Key_5, "5", Qt::ShiftModifier, true, "5"},
        {Qt::Key_A, "\x01", Qt::ControlModifier, true, "4"},
        {Qt::Key_Delete, "\x7f", Qt::NoModifier, false, "4"},
        {Qt::Key_Return, "\r", Qt::NoModifier, true, "4"},
        {Qt::Key_Escape, "\x1b", Qt::NoModifier, true, "4"},
        {Qt::Key_Tab, "\t", Qt::NoModifier, true, "4"},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, true, "4"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.chord).toString().toStdString());
        moveTo(cell(1, 1));
        cell(1, 1)->setValue(4);
        cell(6, 6)->setColor(TForm1::kErrorMark);
        QTest::sendKeyEvent(QTest::Click, window(), k.key, QString::fromLatin1(k.text), k.chord);
        settle();
        EXPECT_EQ(cell(1, 1)->Caption(), k.shown);
        EXPECT_EQ(cell(6, 6)->Color(), k.clears ? clWhite : TForm1::kErrorMark);
    }

    moveTo(form->Panel1, QPoint(8, 8)); // no selection: keys do nothing at all
    ASSERT_EQ(selection().x, 0);
    cell(6, 6)->setColor(TForm1::kErrorMark);
    type('5');
    EXPECT_EQ(cell(6, 6)->Color(), TForm1::kErrorMark);
    EXPECT_EQ(cell(1, 1)->Caption(), "4");
}

TEST_F(Play, TypedDigitsGoToTheRingsCellWhereverThePointerIs) {
    startKnownGame();
    press(cell(1, 1));
    moveTo(cell(5, 5));
    type('8');
    EXPECT_EQ(cell(1, 1)->Caption(), "8");
    EXPECT_EQ(cell(5, 5)->Caption(), knownGiven(5, 5) ? QString::number(knownSolution(5, 5)) : "");
    EXPECT_TRUE(form->ringOpen());
}

TEST_F(Play, AKeptSelectionNeverReachesAGivenOfTheNextGame) {
    startKnownGame();
    press(cell(1, 1));
    moveTo(form->bteasy); // ring open: the selection stays on [1][1]
    ASSERT_EQ(selection().x, 1);
    TQJ allGiven = knownGrid();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            allGiven.grid[x][y].isfixed = true;
    form->loadGameForTesting(allGiven, 0);
    const QString given = cell(1, 1)->Caption();
    type(given == "9" ? '1' : '9');
    EXPECT_EQ(cell(1, 1)->Caption(), given);
}

TEST_F(Play, ANewGameOrAnOpenDropsASelectionThatShowsNoFrame) {
    const auto captions = [&] {
        QStringList all;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                all << cell(x, y)->Caption();
        return all;
    };
    startKnownGame();
    const QString saved = desktop.home.path() + "/known.std";
    desktop.saveAnswers.push_back(saved);
    form->ToolButton2->click();
    const auto openKnownGame = [&] {
        desktop.openAnswers.push_back(saved);
        form->ToolButton1->click();
    };
    const struct {
        const char* how;
        std::function<void()> start;
        bool framed; // the pointer is still on the ring's cell
    } cases[] = {
        {"new game from the toolbar", [&] { press(form->bthard); }, false},
        {"new game from the menu",
         [&] {
             moveTo(form->ToolBar1, QPoint(480, 30));
             form->Hard1->trigger();
         },
         false},
        {"open, pointer away",
         [&] {
             moveTo(form->ToolBar1, QPoint(480, 30));
             openKnownGame();
         },
         false},
        // [1][1] takes digits in the known game, so the pointer keeps it framed.
        {"open, pointer still on the cell", openKnownGame, true},
    };
    for (const auto& c : cases) {
        startKnownGame();
        press(cell(1, 1));
        ASSERT_TRUE(form->ringOpen()) << c.how;
        c.start();
        settle();
        ASSERT_FALSE(form->ringOpen()) << c.how;
        ASSERT_TRUE(desktop.errors.isEmpty()) << c.how;
        EXPECT_EQ(cell(1, 1)->BorderStyle() == TBorderStyle::bsSingle, c.framed) << c.how;
        EXPECT_EQ(selection(), (c.framed ? TCellPos{1, 1} : TCellPos{})) << c.how;
        const QStringList before = captions();
        type('7');
        QStringList expected = before;
        if (c.framed)
            expected[0] = "7"; // [1][1]
        EXPECT_EQ(captions(), expected) << c.how;
    }
}

TEST_F(Play, RightDigitsInAnUnfinishedBoardAreNoSolution) {
    // Every cell remembers its solution from the start: only what the cells show
    // may count, or the first right digit would announce a solved puzzle.
    startKnownGame();
    moveTo(cell(1, 1));
    type('1');
    press(cell(2, 1));
    press(form->Circle[2]);
    form->ToolButton3->click();
    EXPECT_EQ(cell(1, 1)->Caption(), "1");
    EXPECT_EQ(cell(2, 1)->Caption(), "2");
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(Play, EveryCompletingEntryShowsPuzzleSolved) {
    startKnownGame();
    const struct {
        const char* how;
        std::function<void()> enter;
    } cases[] = {
        {"key",
         [&] {
             moveTo(cell(1, 1));
             type('1');
         }},
        {"ring",
         [&] {
             press(cell(1, 1));
             press(form->Circle[1]);
         }},
        {"hint", [&] { form->ToolButton3->click(); }},
        {"other key on a solved board",
         [&] {
             cell(1, 1)->setValue(1);
             moveTo(cell(1, 1));
             type('x');
         }},
    };
    for (const auto& c : cases) {
        form->loadGameForTesting(knownGrid(), 0);
        fillAllBut(1, 1);
        moveTo(form->Panel1, QPoint(8, 8));
        desktop.notices.clear();
        c.enter();
        EXPECT_EQ(desktop.notices, QStringList{"Puzzle solved"}) << c.how;
        EXPECT_TRUE(form->stdsudoku1->isEnabled()) << c.how;
    }
}

TEST_F(Play, CheckErrorMarksWrongDigitsOrSaysAllIsWell) {
    startKnownGame();
    form->ToolButton4->click(); // empty board
    EXPECT_EQ(desktop.notices, QStringList{"Sudoku is OK so far.."});

    cell(1, 1)->setValue(1); // right
    cell(2, 1)->setValue(9); // wrong
    desktop.notices.clear();
    form->ToolButton4->click();
    EXPECT_TRUE(desktop.notices.isEmpty());
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(cell(x, y)->Color(), x == 2 && y == 1 ? clRed : clWhite) << x << "," << y;
}

TEST_F(Play, HintFillsTheFirstEmptyCellInReadingOrderSkippingWrongDigits) {
    startKnownGame();
    cell(1, 1)->setValue(9); // wrong but not empty: skipped
    form->ToolButton3->click();
    EXPECT_EQ(cell(1, 1)->Caption(), "9");
    EXPECT_EQ(cell(2, 1)->Caption(), "2"); // the next one in row 1
    EXPECT_EQ(cell(4, 1)->Caption(), "");  // only one per use

    // The solved notice comes while the red marks are still up.
    form->loadGameForTesting(knownGrid(), 0);
    fillAllBut(9, 9);
    cell(1, 1)->setColor(clRed);
    TColor markDuringNotice = 0;
    desktop.onNotice = [&](const QString&) { markDuringNotice = cell(1, 1)->Color(); };
    form->ToolButton3->click();
    EXPECT_EQ(desktop.notices, QStringList{"Puzzle solved"});
    EXPECT_EQ(markDuringNotice, clRed);
    EXPECT_EQ(cell(1, 1)->Color(), clWhite);

    form->ToolButton3->click(); // nothing empty: only the check again
    EXPECT_EQ(desktop.notices.size(), 2);
}

TEST_F(Play, RestartGoesAheadUnlessTheAnswerIsNo) {
    startKnownGame();
    const struct {
        std::optional<ConfirmResult> answer;
        bool restarts;
    } cases[] = {{ConfirmResult::No, false}, {ConfirmResult::Yes, true}, {std::nullopt, true}};
    for (const auto& c : cases) {
        cell(1, 1)->setValue(7);
        cell(2, 2)->setColor(clRed);
        if (c.answer)
            desktop.confirmAnswers.push_back(*c.answer);
        form->ToolButton5->click();
        EXPECT_EQ(desktop.confirms.constLast(),
                  "Are you sure you want to reset this game to the initial state?");
        EXPECT_EQ(cell(1, 1)->Caption(), c.restarts ? "" : "7");
        EXPECT_EQ(cell(2, 2)->Color(), c.restarts ? clWhite : clRed);
        EXPECT_TRUE(form->stdsudoku1->isEnabled());
    }
    EXPECT_EQ(form->windowTitle(), "Velmor 1.0 - Easy");
}

TEST_F(Play, ShowSolutionFillsTheSolutionWindowUnlessTheAnswerIsNo) {
    startKnownGame();
    cell(1, 1)->setValue(9);
    Tfrmda* frmda = windows->frmda.get();
    const struct {
        std::optional<ConfirmResult> answer;
        bool shows;
    } cases[] = {{ConfirmResult::No, false}, {std::nullopt, true}, {ConfirmResult::Yes, true}};
    for (const auto& c : cases) {
        if (c.answer)
            desktop.confirmAnswers.push_back(*c.answer);
        bool shown = false;
        const ModalSafetyNet net;
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            shown = frmda->isVisible();
            frmda->BitBtn1->click();
        });
        closer.start(0);
        form->ToolButton6->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(desktop.confirms.constLast(), "Are you sure you want to see the solution?");
        EXPECT_EQ(shown, c.shows);
    }
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const TCell* shown = frmda->stdsudoku1->cells[x][y];
            EXPECT_EQ(shown->Caption(), QString::number(knownSolution(x, y)));
            EXPECT_EQ(shown->fontColor(), knownGiven(x, y) ? clBlack : clBlue);
        }
    EXPECT_EQ(cell(1, 1)->Caption(), "9"); // the main board is unchanged
}
