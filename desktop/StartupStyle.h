// The application style: the platform's default style, except that the pictures of
// the menu bar's overflow (extension) button are made only when that button is first
// drawn. Every menu bar asks for them when it is built, and making them reads image
// files through Qt's image reader, which loads every image-format plugin installed;
// the game's menu bar never overflows its fixed-width window, so that work is put off
// to the first use, normally never. Everything else is left to the default style.
#pragma once

#include <QProxyStyle>

class StartupStyle : public QProxyStyle {
public:
    StartupStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
