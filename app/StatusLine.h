// The status bar sb1: one sunken text panel, 550 pixels wide so that it spans the
// whole bar, over a background of settable colour.
#pragma once

#include "mousepanel.h"

#include <QWidget>

class TStatusBar : public QWidget {
public:
    static constexpr int kPanelWidth = 550;

    explicit TStatusBar(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void setColor(TColor color);
    QString panelText() const { return text_; }
    void setPanelText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_;
    QString text_;
};
