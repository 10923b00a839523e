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
    // Where the character at `offset` of the text is drawn, in the bar's own
    // coordinates; an empty rectangle for an offset outside the text. The boxes of
    // successive characters abut, so that a point along the text is in exactly one.
    QRect characterRect(int offset) const;
    // The offset of the character drawn at `point` (the bar's coordinates), or -1.
    int offsetAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The area the text is drawn in: the panel less its edge and a small margin; the
    // text starts at its left and is centred in its height.
    QRect textArea() const;

    TColor color_;
    QString text_;
};
