// The game's message boxes, as Desktop.h describes them: modal, centred on the screen,
// owned by the main window, and showing their text as plain text (Qt::PlainText),
// character for character. A box's text may hold a file name or a piece of a saved board, so it is
// never read as markup: Qt would otherwise guess from the text whether it is rich text,
// and draw tags, links and entities.
#pragma once

#include "Desktop.h"

#include <QMessageBox>

class QWidget;

// The confirmation box; `owner` (may be null) is the window it belongs to.
ConfirmResult runConfirmBox(QWidget* owner, const QString& message);
// A box titled `title`, with `icon`, the message and one "OK".
void runOkBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& message);
