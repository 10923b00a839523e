// The accessible interfaces of the game's controls, one maker per family (see
// Accessibility.h), and the one way their actions run: queued, after the reply.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

// The interface for `object` when its class is a board or a cell; null otherwise.
QAccessibleInterface* accessibleBoardPart(const QString& className, QObject* object);
// The interface for a round digit button, a toolbar button, a panel or the status bar.
QAccessibleInterface* accessibleWidgetPart(const QString& className, QObject* object);

// Runs `work` on `widget` once the event loop is back, unless the widget is gone.
template <typename Widget, typename Work> void runAfterReply(Widget* widget, Work work) {
    QMetaObject::invokeMethod(
        widget,
        [target = QPointer<Widget>(widget), work = std::move(work)] {
            if (target)
                work(target.data());
        },
        Qt::QueuedConnection);
}
