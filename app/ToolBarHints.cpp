// Toolbar tooltips that disabled buttons show too (ToolBarHints.h).
#include "ToolBarHints.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

ToolBarToolTips::ToolBarToolTips(QWidget* toolBar) : QObject(toolBar), toolBar_(toolBar) {
    toolBar->installEventFilter(this);
    // A disabled button passes its tooltip request on to its parent, the toolbar; an
    // enabled one answers it itself.
}

bool ToolBarToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched != toolBar_ || event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QWidget* button = toolBar_->childAt(help->pos());
    if (button == nullptr || button->toolTip().isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), button->toolTip(), button);
    return true;
}
