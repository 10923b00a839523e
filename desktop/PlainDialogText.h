// Keeps the text that a Qt dialog shows on its own plain: the file dialog names files
// from the disk in its question before it deletes one, and shows folder paths taken
// from the environment (the home folder) as tooltips of its side bar. Qt guesses from
// such a text whether it is markup; here every one is shown character for character.
#pragma once

class QWidget;

// Watches `dialog` for as long as it lives: each message box it opens gets plain text,
// and each tooltip of its item views (side bar, file list) is shown as plain text.
void keepDialogTextPlain(QWidget* dialog);
