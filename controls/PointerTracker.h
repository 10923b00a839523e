// PointerTracker decides which Tmousepanel is under the pointer and raises its
// enter and leave events.
//
// The control under the pointer is the deepest visible widget whose rectangle
// and mask hold the pointer, skipping disabled widgets with everything inside
// them (the pointer then belongs to whatever lies beneath), in a window that is
// not blocked by a modal window or an open popup menu. Only a Tmousepanel found
// that way takes part; while a panel holds the mouse after a press, no other
// control counts as under the pointer. The decision is taken again once the
// event loop has handled pending events after any pointer input or after a panel
// was shown, hidden, enabled, disabled, moved or resized. When it changes, the
// old control gets its leave first and the new one its enter second; a control
// hidden or disabled under the pointer thus gets its leave although the pointer
// did not move.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;
class TPanel;
class Tmousepanel;

class PointerTracker : public QObject {
public:
    // Decides at once instead of waiting for the event loop.
    static void checkPointerNow();
    // Asks for a decision once the event loop is idle.
    static void scheduleCheck();
    // The panel holding the mouse between a press and the release of all buttons.
    static void setCaptor(TPanel* panel);
    // The control currently taken to be under the pointer, if any.
    static Tmousepanel* current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PointerTracker();
    static PointerTracker* instance();
    void check();
    QWidget* widgetUnderPointer() const;

    QTimer m_timer;
    QPointer<Tmousepanel> m_current; // the control taken to be under the pointer
    QPointer<QWindow> m_window;      // the window of the last pointer event
    QPointer<TPanel> m_captor;
    QPoint m_globalPos;
    bool m_havePos = false; // false while the pointer is outside all windows
    bool m_checking = false;
    bool m_again = false;
};
