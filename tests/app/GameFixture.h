// A shown window set with a scripted desktop, a known game, and real pointer and key
// input sent through the main window's platform window.
//
// The known game: solution digit ((y - 1) * 3 + (y - 1) / 3 + x - 1) % 9 + 1 at [x][y]
// (a valid sudoku), givens where (x + 2y) % 5 == 0. So [1][1] (solution 1) and [2][1]
// (solution 2) are editable, [3][1] (solution 3) is a given.
#pragma once

#include "PointerTracker.h"
#include "ScriptedDesktop.h"
#include "WindowSet.h"

#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

inline int knownSolution(int x, int y) {
    return ((y - 1) * 3 + (y - 1) / 3 + x - 1) % 9 + 1;
}
inline bool knownGiven(int x, int y) {
    return (x + 2 * y) % 5 == 0;
}

class GameFixture : public ::testing::Test {
protected:
    PointerTracker pointerTracker; // this test's own, gone after the windows
    ScriptedDesktop desktop;
    std::unique_ptr<WindowSet> windows;
    TForm1* form = nullptr;

    void SetUp() override { showWindows(desktop); }
    // Makes and shows the window set on `boxes` (the scripted desktop, unless a test
    // needs the real boxes).
    void showWindows(Desktop& boxes) {
        windows = std::make_unique<WindowSet>(boxes);
        form = windows->Form1.get();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Start with the pointer outside the board.
        moveTo(form->ToolBar1, QPoint(480, 30));
    }
    void TearDown() override {
        windows.reset();
        QCoreApplication::processEvents();
    }

    static TQJ knownGrid() {
        TQJ grid;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                grid.grid[x][y] = TNode{x, y, knownSolution(x, y), knownGiven(x, y)};
        return grid;
    }
    // Starts a game through the Easy button, then replaces it with the known game.
    void startKnownGame() {
        form->bteasy->click();
        form->loadGameForTesting(knownGrid(), 0);
    }
    // The game state: board, level and selection.
    TForm1::GameState game() const { return form->gameState(); }
    TCellPos selection() const { return game().selection; }
    // Fills every editable cell with its solution digit except [x][y].
    void fillAllBut(int skipX, int skipY) {
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (!knownGiven(x, y) && !(x == skipX && y == skipY))
                    cell(x, y)->setValue(knownSolution(x, y));
    }

    TCell* cell(int x, int y) const { return form->stdsudoku1->cells[x][y]; }
    QWindow* window() const { return form->windowHandle(); }
    QPoint inWindow(const QWidget* widget, QPoint at) const { return widget->mapTo(form, at); }
    static QPoint middle(const QWidget* widget) { return widget->rect().center(); }

    void settle() {
        QCoreApplication::processEvents();
        PointerTracker::checkPointerNow();
        QCoreApplication::processEvents();
    }
    void moveTo(const QWidget* widget, QPoint at) {
        QTest::mouseMove(window(), inWindow(widget, at));
        settle();
    }
    void moveTo(const QWidget* widget) { moveTo(widget, middle(widget)); }
    void press(const QWidget* widget, Qt::MouseButton button, QPoint at) {
        QTest::mouseMove(window(), inWindow(widget, at));
        QTest::mousePress(window(), button, {}, inWindow(widget, at));
        QTest::mouseRelease(window(), button, {}, inWindow(widget, at));
        settle();
    }
    void press(const QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        press(widget, button, middle(widget));
    }
    void type(char key) {
        QTest::keyClick(window(), key);
        settle();
    }
};
