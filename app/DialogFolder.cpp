// The file dialogs' start folder (DialogFolder.h).
#include "DialogFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Whether text names `folder` exactly (decoding and encoding it again gives back its
// bytes) and it is an existing folder, asked by its bytes.
bool nameableFolder(const QByteArray& folder) {
    if (!folder.startsWith('/') || QFile::encodeName(QFile::decodeName(folder)) != folder)
        return false;
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

QString dialogStartFolder(const QByteArray& savesFolder, const QByteArray& homeFolder) {
    for (const QByteArray& folder : {savesFolder, homeFolder})
        if (nameableFolder(folder))
            return QFile::decodeName(folder);
    return QDir::rootPath();
}

QString inStartFolder(const QString& startFolder, const QString& chosen) {
    if (QDir::isAbsolutePath(chosen))
        return chosen;
    return QDir(startFolder).absoluteFilePath(chosen);
}
