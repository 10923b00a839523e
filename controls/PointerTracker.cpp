// Deciding which pointer-aware panel is under the pointer, and raising leave on
// the old one before enter on the new one.
#include "PointerTracker.h"

#include "Panel.h"
#include "mousepanel.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<PointerTracker>& trackerSlot() {
    static QPointer<PointerTracker> tracker;
    return tracker;
}

// Guards against handlers that keep changing what lies under the pointer.
constexpr int kMaxRoundsPerCheck = 8;

bool holdsPoint(const QWidget* w, QPoint local) {
    if (!w->rect().contains(local))
        return false;
    const QRegion mask = w->mask();
    return mask.isEmpty() || mask.contains(local);
}

// The deepest enabled, visible widget inside w (itself included) at local.
QWidget* deepestAt(QWidget* w, QPoint local) {
    for (;;) {
        QWidget* next = nullptr;
        const QObjectList& kids = w->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (!child || child->isWindow() || child->isHidden() || !child->isEnabled() ||
                child->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (holdsPoint(child, local - child->pos())) {
                next = child;
                break;
            }
        }
        if (!next)
            return w;
        local -= next->pos();
        w = next;
    }
}

} // namespace

PointerTracker::PointerTracker() : QObject(QCoreApplication::instance()) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PointerTracker* PointerTracker::instance() {
    QPointer<PointerTracker>& slot = trackerSlot();
    if (!slot)
        slot = new PointerTracker();
    return slot;
}

void PointerTracker::checkPointerNow() {
    PointerTracker* tracker = instance();
    tracker->m_timer.stop();
    tracker->check();
}

void PointerTracker::scheduleCheck() {
    PointerTracker* tracker = instance();
    if (!tracker->m_timer.isActive())
        tracker->m_timer.start();
}

void PointerTracker::setCaptor(TPanel* panel) {
    instance()->m_captor = panel;
    scheduleCheck();
}

Tmousepanel* PointerTracker::current() {
    return instance()->m_current;
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_globalPos = mouse->globalPosition().toPoint();
        m_havePos = true;
        if (watched->isWindowType())
            m_window = static_cast<QWindow*>(watched);
        else if (auto* widget = qobject_cast<QWidget*>(watched))
            m_window = widget->window()->windowHandle();
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            m_captor = nullptr;
        scheduleCheck();
        break;
    }
    case QEvent::Enter:
        if (watched->isWindowType()) {
            m_globalPos = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            m_havePos = true;
            m_window = static_cast<QWindow*>(watched);
            scheduleCheck();
        }
        break;
    case QEvent::WindowUnblocked:
        // Pointer events over a blocked window never arrive, so the pointer may
        // have moved unseen: ask the window system where it is now.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            m_globalPos = QCursor::pos();
            m_havePos = true;
            m_window = nullptr;
            scheduleCheck();
        }
        break;
    case QEvent::WindowBlocked:
    case QEvent::Show:
    case QEvent::Hide:
        // A window coming, going or being blocked changes what the pointer is on.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            scheduleCheck();
        break;
    case QEvent::Leave:
        if (watched->isWindowType() && watched == m_window) {
            m_havePos = false;
            scheduleCheck();
        }
        break;
    default:
        break;
    }
    return false;
}

QWidget* PointerTracker::widgetUnderPointer() const {
    if (!m_havePos)
        return nullptr;
    QWidget* top = nullptr;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* candidate : tops) {
        if (!candidate->isVisible() || candidate->isMinimized() ||
            candidate->windowType() == Qt::ToolTip ||
            !holdsPoint(candidate, candidate->mapFromGlobal(m_globalPos)))
            continue;
        // Of overlapping windows, the one the pointer events came from wins.
        if (!top || (m_window && candidate->windowHandle() == m_window))
            top = candidate;
    }
    if (!top || !top->isEnabled())
        return nullptr;
    // While a popup menu is open it alone takes the pointer; a window blocked by
    // a modal one is as good as disabled.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup && popup != top)
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!popup && modal && modal != top && !modal->isAncestorOf(top))
        return nullptr;
    return deepestAt(top, top->mapFromGlobal(m_globalPos));
}

void PointerTracker::check() {
    if (m_checking) {
        m_again = true;
        return;
    }
    m_checking = true;
    int rounds = 0;
    do {
        m_again = false;
        QPointer<Tmousepanel> target = dynamic_cast<Tmousepanel*>(widgetUnderPointer());
        if (m_captor && target != m_captor.data())
            target = nullptr;
        if (target == m_current)
            continue;
        QPointer<Tmousepanel> old = m_current;
        m_current = target;
        if (old)
            old->pointerLeft();
        if (target && m_current == target)
            target->pointerEntered();
    } while (m_again && ++rounds < kMaxRoundsPerCheck);
    m_checking = false;
    if (m_again)
        scheduleCheck();
}
