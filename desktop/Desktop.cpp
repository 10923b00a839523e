// The error box's text rule of the desktop interface (see Desktop.h).
#include "Desktop.h"

#include <QByteArray>

QString errorBoxText(const QString& errorText) {
    const QByteArray bytes = errorText.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return errorText + QLatin1Char('.');
    return errorText;
}
