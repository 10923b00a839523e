// The round button: a panel whose mask is the ellipse inscribed in its rectangle.
#include "Circle.h"

#include <QAccessible>
#include <QHideEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultSize = 20;
constexpr TColor kGreen = 0x00FF00;
constexpr int kFontPoints = 10;

// The ellipse inscribed in the rectangle (0, 0, width, height), right and bottom
// exclusive: a pixel belongs to it when its centre lies inside the ellipse. Each
// row is symmetric about the middle, so the outline touches all four sides.
QRegion pixelExactEllipse(int width, int height) {
    QRegion region;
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

// Every pixel the ellipse inscribed in (0, 0, width, height) overlaps by more than a
// sliver: in each row, the widest span of the ellipse over the row's height.
QRegion touchedEllipse(int width, int height) {
    // Spans narrower than this fraction of a pixel are too faint to be worth a pixel.
    constexpr double kSliver = 1.0 / 64;
    QRegion region;
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    for (int row = 0; row < height; ++row) {
        // The row's edge nearest the middle (the middle itself if the row holds it).
        const double nearest = std::clamp(ry, static_cast<double>(row), row + 1.0);
        const double dy = (nearest - ry) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        if (half <= kSliver)
            continue;
        const int first = std::max(0, static_cast<int>(std::floor(rx - half + kSliver)));
        const int last = std::min(width - 1, static_cast<int>(std::ceil(rx + half - kSliver)) - 1);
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

QRegion TCircle::outline(int width, int height, qreal devicePixelRatio) {
    if (width <= 0 || height <= 0)
        return QRegion();
    return devicePixelRatio > 1.0 ? touchedEllipse(width, height)
                                  : pixelExactEllipse(width, height);
}

void TCircle::resizeEvent(QResizeEvent* event) {
    Tmousepanel::resizeEvent(event);
    rebuildOutline();
}

void TCircle::showEvent(QShowEvent* event) {
    Tmousepanel::showEvent(event);
    // The window may have moved to a screen of another density since the last build.
    if (devicePixelRatio() != m_outlineRatio)
        rebuildOutline();
    // Shown, the button joins its panel's children; a screen reader adds it to the ones
    // it knows and reads its states afresh. A window shown again after it was minimised
    // shows its children only to the window system (a spontaneous event): they never
    // left their panel's children, so nothing is told.
    if (QAccessible::isActive() && !event->spontaneous()) {
        QAccessibleEvent joined(this, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&joined);
    }
}

void TCircle::hideEvent(QHideEvent* event) {
    Tmousepanel::hideEvent(event);
    if (QAccessible::isActive() && !event->spontaneous()) {
        QAccessibleEvent left(this, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&left);
    }
}

void TCircle::rebuildOutline() {
    m_outlineRatio = devicePixelRatio();
    setMask(outline(width(), height(), m_outlineRatio));
    update();
}

void TCircle::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The density of what is painted on: the screen's backing store, or an image.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    if (target->devicePixelRatio() <= 1.0 || BorderStyle() != TBorderStyle::bsNone ||
        BevelOuter() != TBevel::bvNone || BevelInner() != TBevel::bvNone) {
        p.end();
        Tmousepanel::paintEvent(event);
        return;
    }
    // A smooth disc on a dense screen; the mask around it is a little larger.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(Color()));
    p.drawEllipse(QRectF(rect()));
    paintCaption(p, rect());
}
