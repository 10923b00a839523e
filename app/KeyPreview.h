// Key preview: every character typed while a window is active is handed to a
// callback before the window's widgets see the key, and the key is not consumed.
// It watches the window's platform window, which receives each key exactly once.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QChar key)>;

    // `window` must be a top-level widget; its platform window is created if needed.
    KeyPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};
