// TPanel: the panel every board control is built on. It has bounds, a background
// colour filling its inner area, a one-line caption centred in that area, a font
// with a colour, an optional raised outer or inner bevel, an optional 2-pixel
// sunken border, a free Tag, and the press and click events.
//
// Caption placement: horizontally centred in the inner area; the line box starts
// (inner height - font line height) / 2 pixels (truncated) below the inner area's
// top. The text is drawn with no background over the fill.
//
// Mouse rules: a disabled panel, or any panel inside a disabled one, raises no
// press, click or move of its own; Qt hands such a press on to the parent, which
// is the enabled control beneath. OnClick follows a left press on this panel by a
// left release inside the inner area (the panel holds the mouse meanwhile, so the
// pointer may leave and come back); the second press of a double click raises
// OnMouseDown with the doubleClick flag and no click.
#pragma once

#include "Colors.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

#include <functional>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

struct TShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool doubleClick = false;
};

class TPanel;
using TNotifyEvent = std::function<void(TPanel* sender)>;
using TMouseEvent =
    std::function<void(TPanel* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TPanel* sender, TShiftState shift, int x, int y)>;

enum class TBevel { bvNone, bvRaised, bvLowered, bvSpace };
enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public QWidget {
    Q_OBJECT

public:
    // 185 x 41, raised outer bevel, no border, clBtnFace, the UI face at 8 points
    // in clWindowText.
    explicit TPanel(QWidget* parent = nullptr);

    void setBounds(int left, int top, int width, int height);
    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }

    TColor Color() const { return m_color; }
    void setColor(TColor color);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    TColor fontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    void setFontPoints(int points);
    void setFontPixels(int pixels);
    void setFontBold(bool bold);
    // Size and weight at once; panels given the same font share it (one set-up
    // instead of one per panel and per attribute).
    void setCaptionFont(const QFont& font);
    QFont captionFont() const { return m_font; }
    TBevel BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevel bevel);
    TBevel BevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevel bevel);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    // Single draws a 2-pixel sunken frame just inside the bounds and shrinks the
    // inner area by 2 pixels on every side.
    void setBorderStyle(TBorderStyle style);
    // The area the fill and the caption use, in the panel's own coordinates.
    QRect innerRect() const;

    int Tag = 0;
    TMouseEvent OnMouseDown;     // left, right or middle press over the panel
    TNotifyEvent OnClick;        // see the mouse rules above
    TMouseMoveEvent OnMouseMove; // pointer movement over the panel's own surface

    // What a press of `button` in the middle of the panel and, for the left button, its
    // release there do, for assistive technology that presses a control without the
    // pointer: OnMouseDown, then OnClick for the left button. Nothing while the panel or
    // one of its parents is disabled, or while it is hidden, as for the pointer.
    void performPress(TMouseButton button);

protected:
    // Called after the background colour or the caption was set, for panels whose
    // accessible description follows them.
    virtual void appearanceChanged() {}
    void paintEvent(QPaintEvent* event) override;
    // The caption, centred in `area` as described above, in the caption font and colour.
    void paintCaption(QPainter& painter, const QRect& area) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFont();
    void raiseMouseDown(QMouseEvent* event, bool doubleClick);

    TColor m_color;
    TColor m_fontColor = clWindowText;
    QString m_caption;
    QFont m_font;
    TBevel m_bevelOuter = TBevel::bvRaised;
    TBevel m_bevelInner = TBevel::bvNone;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
    bool m_leftPressed = false; // a left press began here and its release is awaited
};
