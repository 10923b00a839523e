// The round button: a panel whose mask is the ellipse inscribed in its rectangle.
#include "Circle.h"

#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultSize = 20;
constexpr TColor kGreen = 0x00FF00;
constexpr int kFontPoints = 10;
// The ellipse inscribed in the rectangle (0, 0, width, height), right and bottom
// exclusive: a pixel belongs to it when its centre lies inside the ellipse. Each
// row is symmetric about the middle, so the outline touches all four sides.
QRegion ellipseRegion(int width, int height) {
    QRegion region;
    if (width <= 0 || height <= 0)
        return region;
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    for (int row = 0; row < height; ++row) {
        const double dy = (row + 0.5 - ry) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Columns whose centre c + 0.5 lies within [rx - half, rx + half].
        const int first = static_cast<int>(std::ceil(rx - half - 0.5));
        const int last = static_cast<int>(std::floor(rx + half - 0.5));
        if (last >= first)
            region += QRect(first, row, last - first + 1, 1);
    }
    return region;
}

} // namespace

TCircle::TCircle(QWidget* parent) : Tmousepanel(parent) {
    resize(kDefaultSize, kDefaultSize);
    setColor(kGreen);
    setBevelOuter(TBevel::bvNone);
    setFontPoints(kFontPoints);
    setFontBold(true);
    rebuildOutline();
}

void TCircle::resizeEvent(QResizeEvent* event) {
    Tmousepanel::resizeEvent(event);
    rebuildOutline();
}

void TCircle::rebuildOutline() {
    setMask(ellipseRegion(width(), height()));
    update();
}
