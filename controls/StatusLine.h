// The status bar sb1: one sunken text panel, 550 pixels wide so that it spans the
// whole bar, over a background of settable colour. To assistive technology it is a
// status bar whose name and text are the text it shows; a change of the text raises
// the name and text events.
#pragma once

#include "Colors.h"

#include <QWidget>

class TStatusBar : public QWidget {
    Q_OBJECT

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
