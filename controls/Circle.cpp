// The round button: a panel whose mask is the ellipse inscribed in its rectangle.
#include "Circle.h"

#include <QRegion>
#include <QResizeEvent>

namespace {
constexpr int kDefaultSize = 20;
constexpr TColor kGreen = 0x00FF00;
constexpr int kFontPoints = 10;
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
    // The ellipse bounded by the client rectangle, right and bottom exclusive.
    setMask(QRegion(rect(), QRegion::Ellipse));
    update();
}
