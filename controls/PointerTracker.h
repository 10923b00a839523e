// PointerTracker decides which PointerTarget is under the pointer and raises its
// enter and leave events.
//
// The control under the pointer is the deepest visible widget whose rectangle
// and mask hold the pointer, skipping disabled widgets with everything inside
// them (the pointer then belongs to whatever lies beneath), in a window that is
// not blocked by a modal window or an open popup menu. Only a PointerTarget found
// that way takes part; while a control holds the mouse after a press, no other
// control counts as under the pointer. The decision is taken again once the
// event loop has handled pending events after any pointer input or after a panel
// was shown, hidden, enabled, disabled, moved or resized. When it changes, the
// old control gets its leave first and the new one its enter second; a control
// hidden or disabled under the pointer thus gets its leave although the pointer
// did not move.
//
// Holding the mouse: a press on any control of any window (a panel, a tool button,
// the bare toolbar, the menu bar) makes the control under the pointer at that press
// hold the mouse until no button is down. Meanwhile that control gets its leave when
// the pointer goes off it and its enter when the pointer comes back, and every other
// control waits for the release. The hold ends at the first pointer event that
// reports no button down, and also when a popup opens or closes or a modal window
// blocks the others: the window that held the mouse has then lost it and may never
// see the release.
//
// Installing: the program's main makes one tracker, as does each test program's
// main, and it watches the application's events for as long as it lives. The static
// calls below reach the installed tracker and do nothing while none is. A tracker
// made while another is installed takes over until it goes away (a test fixture does
// this for state of its own): the one replaced gives its current control its leave,
// falls silent, and starts afresh, knowing no pointer position, when it comes back.
// A tracker that goes away gives its current control its leave too.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class PointerTarget;
class QWidget;
class QWindow;

class PointerTracker : public QObject {
public:
    // Installs this tracker; the QApplication must already exist.
    PointerTracker();
    ~PointerTracker() override;

    // Decides at once instead of waiting for the event loop.
    static void checkPointerNow();
    // Asks for a decision once the event loop is idle.
    static void scheduleCheck();
    // The control currently taken to be under the pointer, if any.
    static PointerTarget* current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen();
    // Stops watching, gives the current control its leave and forgets everything.
    void standDown();
    void requestCheck();
    void endHold();
    void check();
    QWidget* widgetUnderPointer() const;

    PointerTracker* m_replaced = nullptr; // installed before this one, back after it
    QTimer m_timer;
    QPointer<QWidget> m_current; // the control taken to be under the pointer
    QPointer<QWindow> m_window;  // the window of the last pointer event
    QPointer<QWidget> m_holder;  // the control that took the press, while m_holding
    QPoint m_globalPos;
    bool m_havePos = false; // false while the pointer is outside all windows
    bool m_holding = false; // a button is down since a press
    bool m_checking = false;
    bool m_again = false;
};
