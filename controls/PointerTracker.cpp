// Deciding which pointer-aware control is under the pointer, and raising leave on
// the old one before enter on the new one.
#include "PointerTracker.h"

#include "PointerTarget.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The tracker the controls talk to; the others made before it wait for their turn.
PointerTracker* installed = nullptr;

PointerTarget* targetOf(QWidget* widget) {
    return dynamic_cast<PointerTarget*>(widget);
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

PointerTracker::PointerTracker() : m_replaced(installed) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    installed = this;
    if (m_replaced)
        m_replaced->standDown();
    listen();
}

PointerTracker::~PointerTracker() {
    if (installed != this) {
        // Gone while a later one is installed: the one that replaced this one will hand
        // back to this one's predecessor instead.
        for (PointerTracker* t = installed; t; t = t->m_replaced) {
            if (t->m_replaced == this) {
                t->m_replaced = m_replaced;
                break;
            }
        }
        return;
    }
    installed = m_replaced;
    standDown();
    if (installed)
        installed->listen();
}

void PointerTracker::listen() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void PointerTracker::standDown() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_timer.stop();
    m_window = nullptr;
    m_havePos = false;
    endHold();
    const QPointer<QWidget> old = m_current;
    m_current = nullptr;
    if (PointerTarget* target = targetOf(old))
        target->pointerLeave();
}

void PointerTracker::checkPointerNow() {
    if (!installed)
        return;
    installed->m_timer.stop();
    installed->check();
}

void PointerTracker::scheduleCheck() {
    if (installed)
        installed->requestCheck();
}

void PointerTracker::requestCheck() {
    if (!m_timer.isActive())
        m_timer.start();
}

PointerTarget* PointerTracker::current() {
    return installed ? targetOf(installed->m_current) : nullptr;
}

void PointerTracker::endHold() {
    m_holding = false;
    m_holder = nullptr;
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
        // A press starts a hold unless one is on; the first event with no button down
        // ends it, a release or else a move telling that the release went elsewhere.
        if (mouse->buttons() == Qt::NoButton) {
            endHold();
        } else if (!m_holding && (event->type() == QEvent::MouseButtonPress ||
                                  event->type() == QEvent::MouseButtonDblClick)) {
            m_holding = true;
            m_holder = widgetUnderPointer();
        }
        requestCheck();
        break;
    }
    case QEvent::Enter:
        if (watched->isWindowType()) {
            m_globalPos = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            m_havePos = true;
            m_window = static_cast<QWindow*>(watched);
            requestCheck();
        }
        break;
    case QEvent::WindowUnblocked:
        // Pointer events over a blocked window never arrive, so the pointer may
        // have moved unseen: ask the window system where it is now.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            m_globalPos = QCursor::pos();
            m_havePos = true;
            m_window = nullptr;
            requestCheck();
        }
        break;
    case QEvent::WindowBlocked:
    case QEvent::Show:
    case QEvent::Hide:
        // A window coming, going or being blocked changes what the pointer is on. A
        // popup coming or going takes the mouse from whatever held it, and a blocked
        // window sees no more pointer events: either ends a hold.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            if (event->type() == QEvent::WindowBlocked ||
                static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
                endHold();
            requestCheck();
        }
        break;
    case QEvent::Leave:
        if (watched->isWindowType() && watched == m_window) {
            m_havePos = false;
            requestCheck();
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
        QWidget* under = widgetUnderPointer();
        if (m_holding && under != m_holder)
            under = nullptr;
        QPointer<QWidget> target = targetOf(under) ? under : nullptr;
        if (target == m_current)
            continue;
        QPointer<QWidget> old = m_current;
        m_current = target;
        if (PointerTarget* leaving = targetOf(old))
            leaving->pointerLeave();
        PointerTarget* entering = targetOf(target);
        if (entering && m_current == target)
            entering->pointerEnter();
    } while (m_again && ++rounds < kMaxRoundsPerCheck);
    m_checking = false;
    if (m_again)
        requestCheck();
}
