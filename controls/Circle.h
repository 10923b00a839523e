// TCircle: a small round button, a panel cut to the ellipse inscribed in its
// rectangle. The outline (a widget mask) governs both drawing and which control
// the pointer is over, and is rebuilt on every resize: a press or the pointer
// outside the disc belongs to the control beneath. A click is a left press on the
// disc and the left release anywhere inside the square.
#pragma once

#include "mousepanel.h"

class TCircle : public Tmousepanel {
    Q_OBJECT

public:
    // 20 x 20, green (0x00FF00), no bevel, bold 10-point caption font.
    explicit TCircle(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildOutline();
};
