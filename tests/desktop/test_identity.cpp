// The game's identity towards the desktop: the launcher's id and the window icon.
#include "DesktopIdentity.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// Docks match the game's windows to its launcher by the desktop file name, and every
// window (message boxes included) carries the game's icon at the offered sizes.
TEST(DesktopIdentity, LauncherIdAndGameIconForEveryWindow) {
    desktopidentity::apply();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "games.velmor.Velmor");
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), desktopidentity::kWindowIconSizes);
    for (const QSize size : desktopidentity::kWindowIconSizes) {
        const QImage image = icon.pixmap(size, 1.0).toImage();
        EXPECT_EQ(image.size(), size);
        // Drawn over most of its square, the rounded corner left transparent.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(opaque, size.width() * size.height() / 2) << size.width();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size.width();
    }
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}
