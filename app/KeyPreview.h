// Key preview: every character typed while a window is active is handed to a
// callback before the window's widgets see the key, and the key is not consumed.
// It watches the window's platform window, which receives each key exactly once.
// The four arrow keys, pressed with no Shift, Ctrl, Alt or logo key, go to a second
// callback; they type nothing. While the menu bar has the keyboard (after Alt), its own
// keys are left to it.
//
// Only typed characters count. A chord with Alt or the logo key belongs to the window
// system (menus, shortcuts) and types nothing; a chord with Ctrl types only the
// control character some keys make (Ctrl+A is 1), never a printable one, so Ctrl+5
// types nothing whatever text the platform attaches to the key. Delete is an editing
// key like the arrow keys and types nothing either, though X11 attaches the DEL
// character to it; Return, Escape, Tab and Backspace type their control characters.
#pragma once

#include "Navigation.h"

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QChar key)>;
    using ArrowHandler = std::function<void(TArrow arrow)>;

    // `window` must be a top-level widget; its platform window is created if needed.
    KeyPreview(QWidget* window, Handler handler, ArrowHandler arrows);

    // The characters a key event types, by the rules above.
    static QString typedText(const QKeyEvent& event);
    // The arrow a key event presses: an arrow key with no Shift, Ctrl, Alt or logo key
    // held (the keypad's arrows too, and a layout's second group); nothing for any
    // other key.
    static std::optional<TArrow> arrowOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    ArrowHandler arrows_;
};
