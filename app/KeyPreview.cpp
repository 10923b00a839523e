// Key preview on a top-level window (KeyPreview.h).
#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

KeyPreview::KeyPreview(QWidget* window, Handler handler, ArrowHandler arrows)
    : QObject(window), handler_(std::move(handler)), arrows_(std::move(arrows)) {
    // windowHandle() stays null until the widget has a native window, so winId() must run first or
    // the filter below would have no QWindow to go on.
    window->winId(); // makes the platform window
    window->windowHandle()->installEventFilter(this);
}

QString KeyPreview::typedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = event.modifiers();
    if (chord & (Qt::AltModifier | Qt::MetaModifier) || event.key() == Qt::Key_Delete)
        return {};
    QString text = event.text();
    // With Ctrl held, only control characters (below 0x20, or DEL 0x7F) are kept: Ctrl+A brings
    // the text 0x01, which stays, while Ctrl+5 brings "5", which is removed and leaves nothing.
    if (chord & Qt::ControlModifier)
        text.removeIf([](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
    return text;
}

std::optional<TArrow> KeyPreview::arrowOf(const QKeyEvent& event) {
    // Only the chord keys count: the keypad's arrows carry KeypadModifier, and some
    // keyboard layouts mark every key of their second group.
    if (event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Up:
        return TArrow::Up;
    case Qt::Key_Down:
        return TArrow::Down;
    case Qt::Key_Left:
        return TArrow::Left;
    case Qt::Key_Right:
        return TArrow::Right;
    default:
        return std::nullopt;
    }
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Each typed character goes to the handler on its own, before any arrow; a key that types
    // nothing makes no call.
    for (const QChar typed : typedText(key))
        handler_(typed);
    if (const std::optional<TArrow> arrow = arrowOf(key);
        arrow && qobject_cast<QMenuBar*>(QApplication::focusWidget()) == nullptr)
        arrows_(*arrow);
    // False in every case, so the key still reaches the window's widgets after the callbacks.
    return false;
}
