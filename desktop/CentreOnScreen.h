// Centres a top-level window on its screen: the main window, the solution window and
// every box and file dialog open in the middle of the screen, whatever is active.
#pragma once

class QWidget;

// Moves the window so that its frame is centred on the screen's available area.
void centreOnScreen(QWidget* window);
