// The file dialogs' icons and file types, told from each file's name alone. Qt's own
// provider opens every listed file whose name does not settle its type and reads its
// first bytes; a file whose read never returns (as /proc/kmsg, for root, once the
// kernel's messages are read) would hang the dialog and the game for good, and
// reading /proc/kmsg takes those messages from the system log. This provider never
// opens a file: the type comes from the name's extension, the icon from the icon theme
// for that type or else the style's plain file, folder or drive icon.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

class NameOnlyFileIcons : public QFileIconProvider {
public:
    // Made on the user-interface thread; the file dialog's helper thread then asks it.
    NameOnlyFileIcons();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeDatabase mimeDatabase_;
    QIcon fileIcon_;
    QIcon fileLinkIcon_;
};
