// Entry of the app suite: the signals a save depends on set as in the game, a QApplication and
// a pointer tracker for the widgets, then GoogleTest.
#include "Accessibility.h"
#include "PointerTracker.h"
#include "WriteSignals.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setSignalsForSaving(); // as the game does at start-up
    // The suite runs on the offscreen platform, also when the build lists its tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PointerTracker pointerTracker;
    installAccessibleControls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
