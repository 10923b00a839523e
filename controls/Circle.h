// TCircle: a small round button, a panel cut to the ellipse inscribed in its
// rectangle. The outline (a widget mask) governs both drawing and which control
// the pointer is over, and is rebuilt on every resize: a press or the pointer
// outside the disc belongs to the control beneath. A click is a left press on the
// disc and the left release anywhere inside the square.
//
// At a device pixel ratio of 1 the outline holds exactly the pixels whose centre lies
// inside the ellipse, and the disc fills the outline. A mask is kept in logical pixels,
// so at higher ratios a pixel-exact mask would show its steps in blocks of device
// pixels; there the outline holds every logical pixel the ellipse touches, and the
// disc is painted inside it as a smooth, antialiased ellipse, with the parts of the
// outline it leaves uncovered showing whatever lies beneath.
//
// To assistive technology a shown button is a push button named by its caption; it
// joins its panel's children when shown and leaves them when hidden (Accessibility.h).
#pragma once

#include "mousepanel.h"

#include <QRegion>

class TCircle : public Tmousepanel {
    Q_OBJECT

public:
    // 20 x 20, green (0x00FF00), no bevel, bold 10-point caption font.
    explicit TCircle(QWidget* parent = nullptr);

    // The outline of a width x height button for a device pixel ratio: at ratio 1 (or
    // below) the pixels whose centre lies in the inscribed ellipse, above 1 the pixels
    // the ellipse touches.
    static QRegion outline(int width, int height, qreal devicePixelRatio);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildOutline();

    qreal m_outlineRatio = 1.0; // the ratio the current outline was built for
};
