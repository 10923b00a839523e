// Tooltips for the toolbar's buttons whether enabled or not. Qt shows no tooltip for
// a disabled widget, so the toolbar itself answers the tooltip request for the button
// under the pointer.
#pragma once

#include <QObject>

class QWidget;

class ToolBarToolTips : public QObject {
public:
    // Watches `toolBar` (and stays a child of it).
    explicit ToolBarToolTips(QWidget* toolBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* toolBar_;
};
