// The one-panel status bar (StatusLine.h).
#include "StatusLine.h"

#include "Fonts.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), color_(clBtnFace()) {
    setFont(uiFont(11));
}

void TStatusBar::setColor(TColor color) {
    color_ = color;
    update();
}

void TStatusBar::setPanelText(const QString& text) {
    if (text == text_)
        return;
    const QString before = std::exchange(text_, text);
    update();
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleTextUpdateEvent textEvent(this, 0, before, text_);
    QAccessible::updateAccessibility(&textEvent);
}

QRect TStatusBar::textArea() const {
    return QRect(0, 0, kPanelWidth, height()).adjusted(3, 1, -2, -1);
}

QRect TStatusBar::characterRect(int offset) const {
    if (offset < 0 || offset >= text_.size())
        return {};
    const QFontMetrics metrics(font());
    const QRect area = textArea();
    const int top = area.top() + (area.height() - metrics.height()) / 2;
    // From where the text before it ends to where the text up to it ends, rounded alike,
    // so that successive boxes abut; the character's own rounded width added to its
    // rounded start would overlap the next box by a pixel here and leave a gap there.
    const int left = area.left() + metrics.horizontalAdvance(text_.left(offset));
    const int right = area.left() + metrics.horizontalAdvance(text_.left(offset + 1));
    return {left, top, right - left, metrics.height()};
}

int TStatusBar::offsetAt(QPoint point) const {
    for (int offset = 0; offset < text_.size(); ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(color_));
    // The panel's sunken edge: dark above and left, light below and right.
    const QRect panel(0, 0, kPanelWidth, height());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(panel.topLeft(), panel.topRight());
    painter.drawLine(panel.topLeft(), panel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(panel.bottomLeft(), panel.bottomRight());
    painter.setPen(toQColor(clBlack));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}
