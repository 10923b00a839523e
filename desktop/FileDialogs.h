// The game's file dialogs, as Desktop.h describes them: Qt's own file dialog, modal,
// owned by the main window and centred on the screen, listing files by name without
// ever reading one (NameOnlyFileIcons.h), and whose own boxes and tooltips show their
// text as plain text (PlainDialogText.h).
#pragma once

#include "Desktop.h"

#include <QStringList>

class QWidget;

// The full path chosen in the open (`save` false) or save dialog, or nothing when the
// player cancels; `owner` (may be null) is the window it belongs to.
std::optional<QString> runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save);

// "Description|pattern|Description|pattern" → the Qt name filters
// "Description (pattern)".
QStringList qtNameFilters(const QString& filter);
