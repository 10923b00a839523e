// The board's cell: the caption follows the value and isfixed setters.
#include "Cell.h"

namespace {
constexpr int kDefaultSize = 30;
}

TCell::TCell(QWidget* parent) : Tmousepanel(parent) {
    setBevelOuter(TBevel::bvNone);
    resize(kDefaultSize, kDefaultSize);
    setCaption(QStringLiteral(" "));
    setColor(clWhite);
    setIsfixed(true);
}

void TCell::setIsfixed(bool fixed) {
    setCaption(fixed ? QString::number(m_value) : QString());
    m_isfixed = fixed;
}

void TCell::setValue(int v) {
    setCaption(v < 1 ? QString() : QString::number(v));
    m_value = v;
}
