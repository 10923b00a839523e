// A shown top-level panel to put controls on, and a pointer driven the way the
// window system drives it: through the window, so Qt's own routing of presses
// (masks, disabled widgets) and the idle-time enter/leave decision take part. Each
// test has a pointer tracker of its own, so no decision or hold outlives it. Also
// the puzzle grids the board tests deal.
#pragma once

#include "Panel.h"
#include "PointerTracker.h"
#include "QJ.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.setBounds(0, 0, 600, 600);
        host.setBevelOuter(TBevel::bvNone);
    }

    void showHost() {
        // The pointer starts on a bare corner of the host, whatever the test before
        // left it on; so does the platform's cursor, which a window shown under it
        // hears of as the pointer entering.
        QCursor::setPos(host.mapToGlobal(QPoint(595, 595)));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QTest::mouseMove(window(), QPoint(595, 595));
        settle();
        log.clear();
    }

    QWindow* window() { return host.windowHandle(); }
    QPoint at(QWidget* w, QPoint local) { return w->mapTo(&host, local); }

    // Lets the event loop run dry, as it does between two inputs.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void moveTo(QWidget* w, QPoint local) {
        QTest::mouseMove(window(), at(w, local));
        settle();
    }
    void press(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(window(), button, {}, at(w, local));
        settle();
    }
    void release(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, {}, at(w, local));
        settle();
    }

    PointerTracker tracker; // made first and gone last, after every control
    TPanel host;
    std::vector<std::string> log;
};

// The widget as it appears on screen, children included.
inline QImage grabImage(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A grid to deal: each cell's digit follows from its place and `shift`, and the givens
// are the cells `fixed` picks.
inline TQJ gridOf(int shift, bool (*fixed)(int x, int y)) {
    TQJ q;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            q.grid[x][y] = TNode{x, y, (x + 2 * y + shift) % 9 + 1, fixed(x, y)};
    return q;
}
