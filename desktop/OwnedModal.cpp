// Modal dialogs that return the keyboard to their owner (OwnedModal.h).
#include "OwnedModal.h"

#include <QDialog>
#include <QPointer>

int runOwnedModal(QDialog& dialog) {
    const QPointer<QWidget> owner =
        dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return result;
}
