// PointerTarget: a control that wants to hear when the pointer comes over it and when
// it leaves. The installed PointerTracker decides and calls these: a leave always comes
// before the next enter, and a control never gets two enters without a leave between.
#pragma once

class PointerTarget {
public:
    virtual void pointerEnter() = 0;
    virtual void pointerLeave() = 0;

protected:
    ~PointerTarget() = default;
};
