// Tmousepanel: a panel that also tells its owner when the pointer comes over it
// and when it leaves. Which control is under the pointer is decided by the
// installed PointerTracker (the topmost visible, enabled one whose outline holds
// the pointer, re-decided whenever the event loop goes idle); leave on the old
// control always comes before enter on the new one.
#pragma once

#include "Colors.h"
#include "Panel.h"
#include "PointerTarget.h"

class Tmousepanel : public TPanel, public PointerTarget {
    Q_OBJECT

public:
    explicit Tmousepanel(QWidget* parent = nullptr);

    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnMouseEnter;

private:
    void pointerEnter() override;
    void pointerLeave() override;
};
