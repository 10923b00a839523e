// The file dialogs' start folder (DialogFolder.h).
#include "DialogFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Whether text names `folder` exactly (decoding and encoding it again gives back its
// bytes) and it is an existing folder, asked by its bytes.
bool nameableFolder(const std::string& folder) {
    const QByteArray bytes = QByteArray::fromStdString(folder);
    if (!bytes.startsWith('/') || QFile::encodeName(QFile::decodeName(bytes)) != bytes)
        return false;
    struct stat status = {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

QString dialogStartFolder(const std::string& savesFolder, const std::string& homeFolder) {
    for (const std::string& folder : {savesFolder, homeFolder})
        if (nameableFolder(folder))
            return QFile::decodeName(QByteArray::fromStdString(folder));
    return QDir::rootPath();
}

QString inStartFolder(const QString& startFolder, const QString& chosen) {
    if (QDir::isAbsolutePath(chosen))
        return chosen;
    return QDir(startFolder).absoluteFilePath(chosen);
}
