// Conversions between the game's 0xBBGGRR colours and Qt colours.
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

TColor clBtnFace() {
    return fromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

// The low byte becomes red and the high byte blue: clRed, 0x0000FF, gives QColor(255, 0, 0).
QColor toQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor fromQColor(const QColor& c) {
    // Converting to RGB first lets a colour held in another spec, such as HSV, still yield its
    // red, green and blue channels.
    const QColor rgb = c.toRgb();
    return static_cast<TColor>(rgb.red()) | (static_cast<TColor>(rgb.green()) << 8) |
           (static_cast<TColor>(rgb.blue()) << 16);
}
