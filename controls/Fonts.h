// The one user-interface face of the game. The boards and buttons are laid out
// for a small sans-serif face measured in points at 96 dots per inch; Liberation
// Sans (Debian package fonts-liberation) stands in for it, and this is the only
// place that names it.
#pragma once

#include <QFont>

// The face at a size in pixels, bold or regular.
QFont uiFont(int pixelSize, bool bold = false);

// Points to pixels at 96 dpi, rounded half away from zero:
// 8 pt = 11 px, 10 pt = 13 px, 16 pt = 21 px.
int pointsToPixels(int points);
