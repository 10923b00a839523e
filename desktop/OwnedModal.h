// Runs a modal dialog that belongs to an owner window (its parent) and hands the
// keyboard back to the owner once the dialog closes. Owning makes the dialog transient
// for the owner, which a window manager uses to return the focus; without one (or with
// one that guesses otherwise) the X server drops the focus on the desktop, and the
// keys go nowhere until the pointer is back over the game. So the owner asks for the
// focus itself.
#pragma once

class QDialog;

// Shows `dialog` modally, as QDialog::exec() does, and returns its result; then, when
// the dialog has an owner that is still shown, makes the owner the active window.
int runOwnedModal(QDialog& dialog);
