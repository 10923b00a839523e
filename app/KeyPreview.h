// Key preview: every character typed while a window is active is handed to a
// callback before the window's widgets see the key, and the key is not consumed.
// It watches the window's platform window, which receives each key exactly once.
//
// Only typed characters count. A chord with Alt or the logo key belongs to the window
// system (menus, shortcuts) and types nothing; a chord with Ctrl types only the
// control character some keys make (Ctrl+A is 1), never a printable one, so Ctrl+5
// types nothing whatever text the platform attaches to the key. Delete is an editing
// key like the arrow keys and types nothing either, though X11 attaches the DEL
// character to it; Return, Escape, Tab and Backspace type their control characters.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QChar key)>;

    // `window` must be a top-level widget; its platform window is created if needed.
    KeyPreview(QWidget* window, Handler handler);

    // The characters a key event types, by the rules above.
    static QString typedText(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};
