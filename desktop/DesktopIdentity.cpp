// The launcher id and window icon of the game (DesktopIdentity.h).
#include "DesktopIdentity.h"

#include "SvgIcon.h"

#include <QGuiApplication>

namespace desktopidentity {

QIcon gameIcon() {
    return svgIcon(QStringLiteral(":/desktop/games.velmor.Velmor.svg"), kWindowIconSizes);
}

void apply() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QGuiApplication::setWindowIcon(gameIcon());
}

} // namespace desktopidentity
