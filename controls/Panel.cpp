// The panel base: painting of fill, frames and caption, and the press, click and
// move events.
#include "Panel.h"

#include "Fonts.h"
#include "PointerTracker.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Frame shades of the standard light panel look, 0xBBGGRR.
constexpr TColor kHighlight = 0xFFFFFF;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDarkShadow = 0x404040;
constexpr TColor kLight = 0xE3E3E3;

// The size and caption size every new panel starts with; 8 points comes out as 11 pixels.
constexpr int kDefaultWidth = 185;
constexpr int kDefaultHeight = 41;
constexpr int kDefaultFontPoints = 8;
// The bsSingle border is two 1-pixel rings, and innerRect removes this width from each side.
constexpr int kBorderWidth = 2;

// A 1-pixel frame just inside r: topLeft on the top and left edges, bottomRight
// on the bottom and right edges.
void drawFrame(QPainter& p, const QRect& r, TColor topLeft, TColor bottomRight) {
    // A rectangle with no area draws no frame, so a panel squeezed below its bevels paints nothing
    // for them.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor tl = toQColor(topLeft);
    const QColor br = toQColor(bottomRight);
    p.fillRect(r.left(), r.top(), r.width(), 1, tl);
    p.fillRect(r.left(), r.top(), 1, r.height(), tl);
    // QRect's bottom() and right() are the last row and column inside r, so these two lines stay
    // inside r and take over the bottom-left and top-right corner pixels from the top-left colour.
    p.fillRect(r.left(), r.bottom(), r.width(), 1, br);
    p.fillRect(r.right(), r.top(), 1, r.height(), br);
}

// Draws a bevel inside r and returns the area left inside it.
QRect drawBevel(QPainter& p, const QRect& r, TBevel bevel) {
    // bvSpace takes up the 1-pixel ring without drawing it, while bvNone takes no room. With a
    // raised outer bevel only, a 185 x 41 panel leaves 183 x 39 at (1, 1) for the caption.
    switch (bevel) {
    case TBevel::bvNone:
        return r;
    case TBevel::bvRaised:
        drawFrame(p, r, kHighlight, kShadow);
        break;
    case TBevel::bvLowered:
        drawFrame(p, r, kShadow, kHighlight);
        break;
    case TBevel::bvSpace:
        break;
    }
    return r.adjusted(1, 1, -1, -1);
}

// buttons() holds every button down at the event, the pressed one included, so a left press
// reports left set.
TShiftState shiftStateOf(const QMouseEvent* e, bool doubleClick) {
    TShiftState s;
    s.shift = e->modifiers().testFlag(Qt::ShiftModifier);
    s.ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    s.alt = e->modifiers().testFlag(Qt::AltModifier);
    s.left = e->buttons().testFlag(Qt::LeftButton);
    s.right = e->buttons().testFlag(Qt::RightButton);
    s.middle = e->buttons().testFlag(Qt::MiddleButton);
    s.doubleClick = doubleClick;
    return s;
}

} // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent), m_color(clBtnFace()), m_font(uiFont(pointsToPixels(kDefaultFontPoints))) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    applyFont();
    resize(kDefaultWidth, kDefaultHeight);
    // A new panel may already lie under the pointer, so the tracker decides again once the event
    // loop is idle.
    PointerTracker::scheduleCheck();
}

void TPanel::setBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TPanel::setColor(TColor color) {
    m_color = color;
    update();
    // Only colour and caption changes reach appearanceChanged; font, font colour and bevel changes
    // repaint without it.
    appearanceChanged();
}

void TPanel::setCaption(const QString& caption) {
    m_caption = caption;
    update();
    appearanceChanged();
}

void TPanel::setFontColor(TColor color) {
    m_fontColor = color;
    update();
}

void TPanel::setFontPoints(int points) {
    setFontPixels(pointsToPixels(points));
}

void TPanel::setFontPixels(int pixels) {
    m_font.setPixelSize(pixels);
    applyFont();
}

void TPanel::setFontBold(bool bold) {
    m_font.setBold(bold);
    applyFont();
}

void TPanel::setCaptionFont(const QFont& font) {
    m_font = font;
    applyFont();
}

// The widget font is kept equal to m_font, though paintCaption measures and draws with m_font
// itself.
void TPanel::applyFont() {
    setFont(m_font);
    update();
}

void TPanel::setBevelOuter(TBevel bevel) {
    m_bevelOuter = bevel;
    update();
}

void TPanel::setBevelInner(TBevel bevel) {
    m_bevelInner = bevel;
    update();
}

void TPanel::setBorderStyle(TBorderStyle style) {
    m_borderStyle = style;
    update();
}

QRect TPanel::innerRect() const {
    // A 185 x 41 panel with the border keeps 181 x 37 at (2, 2).
    if (m_borderStyle == TBorderStyle::bsSingle)
        return rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    return rect();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_borderStyle == TBorderStyle::bsSingle) {
        // Sunken: the outer ring darker at the top left, the inner ring darkest.
        drawFrame(p, rect(), kShadow, kHighlight);
        // The outer ring goes on first; the inner ring sits one pixel in.
        drawFrame(p, rect().adjusted(1, 1, -1, -1), kDarkShadow, kLight);
    }
    QRect area = innerRect();
    // The fill covers the inner area first, and the bevels are then drawn over its outermost
    // rings.
    p.fillRect(area, toQColor(m_color));
    area = drawBevel(p, area, m_bevelOuter);
    area = drawBevel(p, area, m_bevelInner);
    paintCaption(p, area);
}

void TPanel::paintCaption(QPainter& p, const QRect& area) const {
    if (m_caption.isEmpty())
        return;
    const QFontMetrics metrics(m_font);
    const int lineHeight = metrics.height();
    // Integer division truncates: an inner area 39 high at top 1 with a 14-pixel line starts the
    // text at 1 + 12 = 13. A line taller than the area starts above it and, with TextDontClip, is
    // still drawn whole.
    const int top = area.top() + (area.height() - lineHeight) / 2;
    p.setFont(m_font);
    p.setPen(toQColor(m_fontColor));
    p.drawText(QRect(area.left(), top, area.width(), lineHeight),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, m_caption);
}

// Any button other than left, right or middle returns here and raises nothing.
void TPanel::raiseMouseDown(QMouseEvent* event, bool doubleClick) {
    TMouseButton button;
    switch (event->button()) {
    case Qt::LeftButton:
        button = TMouseButton::mbLeft;
        break;
    case Qt::RightButton:
        button = TMouseButton::mbRight;
        break;
    case Qt::MiddleButton:
        button = TMouseButton::mbMiddle;
        break;
    default:
        return;
    }
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(this, button, shiftStateOf(event, doubleClick), at.x(), at.y());
    }
}

void TPanel::performPress(TMouseButton button) {
    if (!isEnabled() || !isVisible())
        return;
    // A 185 x 41 panel presses at (92, 20), since QRect::center rounds down.
    const QPoint middle = rect().center();
    if (OnMouseDown) {
        TShiftState shift;
        shift.left = button == TMouseButton::mbLeft;
        shift.right = button == TMouseButton::mbRight;
        shift.middle = button == TMouseButton::mbMiddle;
        OnMouseDown(this, button, shift, middle.x(), middle.y());
    }
    // The press may have hidden or disabled the panel, as a real one would before its
    // release.
    if (button == TMouseButton::mbLeft && OnClick && isEnabled() && isVisible())
        OnClick(this);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // Accepting every press keeps it from passing on to the parent panel.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    raiseMouseDown(event, false);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: a press with the flag, never a click.
    event->accept();
    // Clearing the flag stops the release of the second press from raising a click.
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    raiseMouseDown(event, true);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release whose press was not a left press on this panel, or whose press was dropped by
    // disabling, raises no click.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // The release is tested against the inner area, not the whole rectangle, so a release on the
    // 2-pixel border clicks nothing.
    if (innerRect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint();
        OnMouseMove(this, shiftStateOf(event, false), at.x(), at.y());
    }
}

// The tracker only schedules its check here, so the widget has finished handling the event before
// the pointer is looked at again.
bool TPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
        PointerTracker::scheduleCheck();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Dropping a pending press while disabled means a panel re-enabled before the release
        // raises no click from it.
        if (!isEnabled())
            m_leftPressed = false;
        PointerTracker::scheduleCheck();
    }
    QWidget::changeEvent(event);
}
