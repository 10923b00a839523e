// Centring a window on its screen (CentreOnScreen.h).
#include "CentreOnScreen.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window) {
    if (QScreen* shown = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
