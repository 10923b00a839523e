// Exit after the first paint, for the start-up benchmark (FirstPaintExit.h).
#include "FirstPaintExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            // Queued, so the paint itself completes before the loop ends.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool armed_ = false;
};

} // namespace

void exitAfterFirstPaintIfAsked(QWidget* window) {
    if (qEnvironmentVariable("VELMOR_EXIT_AFTER_FIRST_PAINT") == QLatin1String("1"))
        new FirstPaintWatcher(window);
}
