// The pointer-aware panel: raises the enter and leave events PointerTracker
// decides on.
#include "mousepanel.h"

Tmousepanel::Tmousepanel(QWidget* parent) : TPanel(parent) {}

void Tmousepanel::pointerEntered() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void Tmousepanel::pointerLeft() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}
