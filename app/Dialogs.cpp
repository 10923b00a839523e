// Shared parts of the dialogs interface (see Dialogs.h).
#include "Dialogs.h"

#include "DataFolder.h"

#include <QByteArray>

QString Dialogs::savesFolder() {
    return datafolder::savesFolder(dataHome());
}

QString errorBoxText(const QString& errorText) {
    const QByteArray bytes = errorText.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return errorText + QLatin1Char('.');
    return errorText;
}
