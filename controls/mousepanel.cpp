// The pointer-aware panel: raises the enter and leave events PointerTracker
// decides on.
#include "mousepanel.h"

Tmousepanel::Tmousepanel(QWidget* parent) : TPanel(parent) {}

void Tmousepanel::pointerEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void Tmousepanel::pointerLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}
