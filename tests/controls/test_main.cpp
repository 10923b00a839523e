// The controls need a QApplication and a pointer tracker; the suite runs on the
// offscreen platform unless another one is asked for.
#include "Accessibility.h"
#include "PointerTracker.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PointerTracker pointerTracker;
    installAccessibleControls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
