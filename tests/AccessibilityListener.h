// Stands where the desktop's accessibility bridge stands, for the suites that check what
// a screen reader is told: turns the platform's accessibility on, as a screen reader's
// arrival does, and keeps every event raised meanwhile instead of sending it on. Uses
// Qt's private GUI headers (link Qt6::GuiPrivate).
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

// Runs the action named `action` ("Press", "Clear") of `object`, as a screen reader does.
inline void doAccessibleAction(QObject* object, const QString& action) {
    QAccessible::queryAccessibleInterface(object)->actionInterface()->doAction(action);
}

// One event as the bridge would receive it.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed; // for StateChanged
    QString name;               // for NameChanged: the object's name as the event is raised; for an
                                // announcement (Qt 6.8 on): what it says
};

// One listener at a time, for one test: made, it turns accessibility on; gone, off.
class Listener {
public:
    Listener() {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(&record);
        platform()->setActive(true);
    }
    ~Listener() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    static std::vector<Heard>& heard() {
        static std::vector<Heard> events;
        return events;
    }
    void clear() { heard().clear(); }
    // Whether `object` raised an event of `type` (with `state` among the changed states,
    // for a state change).
    bool raised(QObject* object, QAccessible::Event type,
                std::function<bool(QAccessible::State)> state = {}) const {
        for (const Heard& h : heard())
            if (h.object == object && h.type == type && (!state || state(h.changed)))
                return true;
        return false;
    }
    // How many events of `type` were raised, by any object.
    static int count(QAccessible::Event type) {
        int n = 0;
        for (const Heard& h : heard())
            n += h.type == type ? 1 : 0;
        return n;
    }

private:
    static void record(QAccessibleEvent* event) {
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        QString name;
        if (event->type() == QAccessible::NameChanged)
            if (QAccessibleInterface* iface = event->accessibleInterface())
                name = iface->text(QAccessible::Name);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        heard().push_back({event->object(), event->type(), changed, name});
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};
