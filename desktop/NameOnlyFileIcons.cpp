// File icons and types from names alone (NameOnlyFileIcons.h).
#include "NameOnlyFileIcons.h"

#include <QApplication>
#include <QStyle>

NameOnlyFileIcons::NameOnlyFileIcons()
    : fileIcon_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      fileLinkIcon_(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon)) {}

QIcon NameOnlyFileIcons::icon(const QFileInfo& info) const {
    // Only a regular file has contents for Qt to read; for folders, drives and special
    // files it looks at the file's kind alone.
    if (!info.isFile())
        return QFileIconProvider::icon(info);
    const QMimeType byName =
        mimeDatabase_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    const QIcon themed = QIcon::fromTheme(byName.iconName());
    if (!themed.isNull())
        return themed;
    return info.isSymLink() ? fileLinkIcon_ : fileIcon_;
}

QString NameOnlyFileIcons::type(const QFileInfo& info) const {
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType byName =
        mimeDatabase_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return byName.comment().isEmpty() ? byName.name() : byName.comment();
}
