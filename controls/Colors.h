// Colours as the game stores them: 24-bit values written 0xBBGGRR, blue in the
// high byte, red in the low byte. The system colours come from the application
// palette, so panels blend in with the windows around them.
#pragma once

#include <QColor>

#include <cstdint>

using TColor = std::uint32_t; // 0xBBGGRR

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;

// The standard light panel colour (the palette's window colour).
TColor clBtnFace();
// The default caption colour: black.
inline constexpr TColor clWindowText = 0x000000;

QColor toQColor(TColor c);
TColor fromQColor(const QColor& c);
