// TToolButton: a toolbar button. It looks and acts as Qt's own tool button; only its
// press through assistive technology differs: it answers at once and clicks after the
// reply, so that a box the click opens does not hold the screen reader's call
// (Accessibility.h). Its accessible name is the one set with setAccessibleName.
#pragma once

#include <QToolButton>

class TToolButton : public QToolButton {
    Q_OBJECT

public:
    using QToolButton::QToolButton;
};
