// The user-interface face and the point-to-pixel mapping.
#include "Fonts.h"

namespace {
constexpr auto kFaceName = "Liberation Sans";
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
} // namespace

QFont uiFont(int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(kFaceName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int pointsToPixels(int points) {
    // points * 96 / 72 with the quotient rounded half away from zero.
    const long long product = static_cast<long long>(points) * kScreenDpi;
    const long long half = kPointsPerInch / 2;
    const long long rounded =
        product >= 0 ? (product + half) / kPointsPerInch : (product - half) / kPointsPerInch;
    return static_cast<int>(rounded);
}
