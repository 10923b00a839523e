// Entry of the app suite: a QApplication and a pointer tracker for the widgets, then
// GoogleTest.
#include "PointerTracker.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The suite runs on the offscreen platform, also when the build lists its tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PointerTracker pointerTracker;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
