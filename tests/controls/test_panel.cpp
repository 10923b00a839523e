// The panel base: colours, fonts, caption placement, border, press and click.
#include "ControlsFixture.h"
#include "Fonts.h"
#include "mousepanel.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Colours keep red in the low byte and blue in the high byte. So 0xD68C29 becomes red 0x29, green
// 0x8C, blue 0xD6, and fromQColor packs it back the same way, which makes a round trip return its
// input.
TEST(Colours, BlueIsTheHighByte) {
    EXPECT_EQ(toQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(toQColor(0xD68C29), QColor(0x29, 0x8C, 0xD6));
    EXPECT_EQ(fromQColor(QColor(0x29, 0x8C, 0xD6)), 0xD68C29u);
    EXPECT_EQ(fromQColor(toQColor(0xC7D32C)), 0xC7D32Cu);
}

// Each case is points times 96/72, rounded to the nearest pixel. 8 pt is 10.67, giving 11; 9 pt is
// exactly 12; and -8 pt gives -11, mirroring +8.
TEST(Fonts, PointsMapToPixelsAt96DpiRoundedHalfAway) {
    const struct {
        int points, pixels;
    } cases[] = {{8, 11}, {10, 13}, {16, 21}, {9, 12}, {12, 16}, {0, 0}, {-8, -11}};
    for (const auto& c : cases)
        EXPECT_EQ(pointsToPixels(c.points), c.pixels) << c.points << " pt";
}

// The family is read through QFontInfo, which reports the face actually resolved rather than the
// one requested, so a missing face would show here.
TEST(Fonts, TheSubstituteFaceIsInstalledAndUsed) {
    const QFont font = uiFont(21, true);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 21);
    EXPECT_TRUE(font.bold());
}

TEST(Panel, Defaults) {
    TPanel panel;
    EXPECT_EQ(panel.Width(), 185);
    EXPECT_EQ(panel.Height(), 41);
    EXPECT_EQ(panel.BevelOuter(), TBevel::bvRaised);
    EXPECT_EQ(panel.BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(panel.Color(), clBtnFace());
    EXPECT_EQ(panel.fontColor(), clWindowText);
    // 11 pixels is what the conversion above gives for 8 points.
    EXPECT_EQ(panel.captionFont().pixelSize(), 11);
    EXPECT_FALSE(panel.captionFont().bold());
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

// The box holding every pixel of the given colour.
QRect inkBox(const QImage& image, QColor ink) {
    // A default QRect is empty, and uniting an empty rect with another yields the other. The box
    // therefore starts at the first matching pixel and stays empty if none matches.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The caption sits centred horizontally, its line box starting
// (inner height - line height) / 2 below the inner top; the border's frame
// lies outside the filled inner area.
TEST(Panel, CaptionCentredInTheInnerAreaWithAndWithoutBorder) {
    for (const TBorderStyle style : {TBorderStyle::bsNone, TBorderStyle::bsSingle}) {
        TPanel panel;
        panel.setBevelOuter(TBevel::bvNone);
        panel.resize(120, 100);
        panel.setColor(clWhite);
        panel.setFontColor(clRed);
        panel.setFontPoints(16);
        panel.setCaption(QStringLiteral("88"));
        panel.setBorderStyle(style);

        // With bsSingle the border takes two pixels on each side, so a 120x100 panel has the inner
        // rect (2,2,116,96).
        const QRect inner = panel.innerRect();
        const int b = style == TBorderStyle::bsSingle ? 2 : 0;
        EXPECT_EQ(inner, QRect(b, b, 120 - 2 * b, 100 - 2 * b));

        const QImage image = grabImage(&panel);
        EXPECT_EQ(image.pixelColor(inner.topLeft()), Qt::white);
        EXPECT_EQ(image.pixelColor(inner.bottomRight()), Qt::white);
        // The pixels (0,0), (1,50) and (118,98) lie in the two-pixel frame, so they must not carry
        // the white fill.
        if (b > 0) {
            EXPECT_NE(image.pixelColor(0, 0), Qt::white);
            EXPECT_NE(image.pixelColor(1, 50), Qt::white);
            EXPECT_NE(image.pixelColor(118, 98), Qt::white);
        }

        const QRect ink = inkBox(image, QColor(255, 0, 0));
        ASSERT_FALSE(ink.isEmpty());
        // Ink is only required to fall within the line box, not to fill it, since glyphs leave
        // room above and below.
        const int lineHeight = QFontMetrics(panel.captionFont()).height();
        const int lineTop = inner.top() + (inner.height() - lineHeight) / 2;
        EXPECT_GE(ink.top(), lineTop);
        EXPECT_LT(ink.bottom(), lineTop + lineHeight);
        // Doubling the centres keeps the arithmetic in integers. Ink spanning x 50..69 gives
        // 50+69+1 = 120, matching 2*0+120 for the borderless inner rect, within a 3-pixel
        // tolerance for glyph bearings.
        const int inkCentreTwice = ink.left() + ink.right() + 1;
        EXPECT_NEAR(inkCentreTwice, 2 * inner.left() + inner.width(), 3);
    }
}

TEST(Panel, EmptyCaptionDrawsNothing) {
    TPanel panel;
    panel.setBevelOuter(TBevel::bvNone);
    panel.resize(40, 40);
    panel.setColor(clWhite);
    panel.setCaption(QString());
    // With no caption every pixel stays white, so the white box spans the whole 40x40 panel.
    EXPECT_TRUE(inkBox(grabImage(&panel), Qt::white) == QRect(0, 0, 40, 40));
}

class PanelMouse : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        panel = new TPanel(&host);
        panel->setBounds(100, 100, 60, 40);
        // Each press is logged with its button, a double flag and panel-relative coordinates. The
        // tests can then compare both the order and the content of events as strings.
        panel->OnMouseDown = [this](TPanel*, TMouseButton button, TShiftState shift, int x, int y) {
            const char* name = button == TMouseButton::mbLeft    ? "left"
                               : button == TMouseButton::mbRight ? "right"
                                                                 : "middle";
            log.push_back(std::string("down ") + name + (shift.doubleClick ? " double" : "") + " " +
                          std::to_string(x) + "," + std::to_string(y));
        };
        panel->OnClick = [this](TPanel*) { log.push_back("click"); };
        showHost();
    }
    TPanel* panel = nullptr;
};

TEST_F(PanelMouse, ReleaseInsideClicksReleaseOutsideDoesNot) {
    press(panel, {10, 5});
    // (59,39) is the last pixel of the 60x40 panel and counts as inside. The later release at
    // (70,20) is outside, so only its down is logged.
    release(panel, {59, 39});
    press(panel, {10, 5});
    release(panel, {70, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"down left 10,5", "click", "down left 10,5"}));
}

TEST_F(PanelMouse, PointerMayLeaveAndComeBackBeforeTheRelease) {
    press(panel, {10, 5});
    // Leaving while the button is held does not cancel the click; only where the release lands
    // matters.
    moveTo(panel, {-30, -30});
    moveTo(panel, {30, 20});
    release(panel, {30, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"down left 10,5", "click"}));
}

TEST_F(PanelMouse, ReleaseOnTheSunkenBorderIsOutsideTheInnerArea) {
    panel->setBorderStyle(TBorderStyle::bsSingle);
    press(panel, {10, 5});
    // With the two-pixel border, (1,1) lies on the frame and gives no click, while (2,2) is the
    // inner area's first pixel.
    release(panel, {1, 1});
    press(panel, {10, 5});
    release(panel, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"down left 10,5", "down left 10,5", "click"}));
}

TEST_F(PanelMouse, RightAndMiddlePressesRaiseDownButNoClick) {
    press(panel, {3, 4}, Qt::RightButton);
    release(panel, {3, 4}, Qt::RightButton);
    press(panel, {5, 6}, Qt::MiddleButton);
    release(panel, {5, 6}, Qt::MiddleButton);
    EXPECT_EQ(log, (std::vector<std::string>{"down right 3,4", "down middle 5,6"}));
}

TEST_F(PanelMouse, SecondPressOfADoubleClickIsFlaggedAndGivesNoClick) {
    // The log expects the first press and release to click once, then the second press to arrive
    // flagged as double with no click after it.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at(panel, {7, 8}));
    settle();
    EXPECT_EQ(log, (std::vector<std::string>{"down left 7,8", "click", "down left double 7,8"}));
}

} // namespace
