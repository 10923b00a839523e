// For the start-up benchmark: when VELMOR_EXIT_AFTER_FIRST_PAINT is "1", the program
// leaves its message loop with status 0 right after the main window's first paint.
#pragma once

class QWidget;

// Arms the exit on `window` when the environment asks for it; does nothing otherwise.
void exitAfterFirstPaintIfAsked(QWidget* window);
