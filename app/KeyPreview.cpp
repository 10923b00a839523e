// Key preview on a top-level window (KeyPreview.h).
#include "KeyPreview.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), handler_(std::move(handler)) {
    window->winId(); // makes the platform window
    window->windowHandle()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const QChar key : text)
            handler_(key);
    }
    return false;
}
