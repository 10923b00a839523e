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

QString KeyPreview::typedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = event.modifiers();
    if (chord & (Qt::AltModifier | Qt::MetaModifier) || event.key() == Qt::Key_Delete)
        return {};
    QString text = event.text();
    if (chord & Qt::ControlModifier)
        text.removeIf([](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
    return text;
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (const QChar key : typedText(*static_cast<QKeyEvent*>(event)))
            handler_(key);
    }
    return false;
}
