// The per-user data folder and its saves folder (see DataFolder.h).
#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace datafolder {

QString xdgDataHome() {
    const QString fromEnvironment = qEnvironmentVariable("XDG_DATA_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return QDir::cleanPath(fromEnvironment);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

QString dataFolder(const QString& dataHome) {
    return dataHome + QStringLiteral("/standard sudoku/");
}

QString savesFolder(const QString& dataHome) {
    return dataFolder(dataHome) + QStringLiteral("saves");
}

namespace {
void makeOneLevel(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    QDir().mkdir(path); // one level only; the result is deliberately not examined
}
} // namespace

void makeDataFolders(const QString& dataHome) {
    // The data home is the desktop's own folder and may not exist yet on a fresh
    // account; make it whole so that the saves folder can be made below it.
    QDir().mkpath(dataHome);
    makeOneLevel(dataFolder(dataHome));
    makeOneLevel(savesFolder(dataHome));
}

} // namespace datafolder
