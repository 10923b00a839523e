// The round button: defaults, the disc outline for drawing and hit-testing, the
// click rule, and when a screen reader hears it join or leave its panel's children.
#include "AccessibilityListener.h"
#include "Circle.h"
#include "ControlsFixture.h"
#include "stdsudoku.h"

#include <QAccessible>
#include <QEvent>

#include <functional>

namespace {

// The bounds a circle is given in the tables below.
struct Size {
    int w, h;
};

TEST(Circle, DefaultIsASmallGreenDiscWithABoldCaption) {
    TCircle circle;
    EXPECT_EQ(circle.Width(), 20);
    EXPECT_EQ(circle.Height(), 20);
    EXPECT_EQ(circle.Color(), 0x00FF00u);
    EXPECT_EQ(circle.BevelOuter(), TBevel::bvNone);
    EXPECT_EQ(circle.BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(circle.captionFont().pixelSize(), 13);
    EXPECT_TRUE(circle.captionFont().bold());
    EXPECT_FALSE(circle.mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(circle.mask().contains(QPoint(19, 19)));
    EXPECT_TRUE(circle.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(circle.mask().contains(QPoint(0, 10)));
    EXPECT_TRUE(circle.mask().contains(QPoint(19, 10)));
    EXPECT_EQ(circle.mask().boundingRect(), QRect(0, 0, 20, 20));
}

TEST(Circle, OutlineFollowsEveryResize) {
    QWidget parent;
    auto* circle = new TCircle(&parent);
    parent.show();
    const Size sizes[] = {{30, 30}, {40, 20}, {20, 20}};
    for (const auto& s : sizes) {
        circle->setBounds(5, 5, s.w, s.h);
        QCoreApplication::processEvents();
        const QRegion mask = circle->mask();
        EXPECT_EQ(mask.boundingRect(), QRect(0, 0, s.w, s.h)) << s.w << "x" << s.h;
        EXPECT_TRUE(mask.contains(QPoint(s.w / 2, 0)));
        EXPECT_TRUE(mask.contains(QPoint(0, s.h / 2)));
        EXPECT_FALSE(mask.contains(QPoint(1, 1)));
        EXPECT_FALSE(mask.contains(QPoint(s.w - 2, s.h - 2)));
    }
}

// On a dense screen the outline is every pixel the ellipse touches, a superset of the
// pixel-exact disc that still leaves the corners to the control beneath, and the disc
// inside it is painted with a smooth edge.
TEST(Circle, AtTwiceTheDensityTheOutlineHoldsASmoothDisc) {
    const Size sizes[] = {{20, 20}, {30, 30}, {40, 20}};
    for (const auto& s : sizes) {
        const QRegion exact = TCircle::outline(s.w, s.h, 1.0);
        const QRegion dense = TCircle::outline(s.w, s.h, 2.0);
        EXPECT_EQ(dense.boundingRect(), QRect(0, 0, s.w, s.h)) << s.w << "x" << s.h;
        EXPECT_EQ(dense.intersected(exact), exact) << s.w << "x" << s.h;
        EXPECT_NE(dense, exact) << s.w << "x" << s.h;
        for (const QPoint corner :
             {QPoint(1, 1), QPoint(s.w - 2, 1), QPoint(1, s.h - 2), QPoint(s.w - 2, s.h - 2)})
            EXPECT_FALSE(dense.contains(corner)) << s.w << "x" << s.h;
    }

    TCircle circle;
    circle.setColor(clBlack);
    QImage image(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    circle.render(&image, QPoint(), QRegion(), QWidget::IgnoreMask);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);    // corner left alone
    EXPECT_EQ(qAlpha(image.pixel(20, 3)), 255); // inside the disc
    int partial = 0;                            // edge pixels only partly covered
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            partial += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255 ? 1 : 0;
    EXPECT_GT(partial, 20);
}

class CircleOnBoard : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        board = new Tstdsudoku(&host);
        board->setBounds(10, 10, 450, 450);
        circle = new TCircle(&host);       // later child: above the board
        circle->setBounds(70, 70, 20, 20); // over cell [2][2]: board 60..79
        circle->setCaption(QStringLiteral("5"));
        circle->setFontColor(clBlack);
        TCell* cell = board->cells[2][2];
        cell->OnMouseDown = [this](TPanel*, TMouseButton, TShiftState, int x, int y) {
            log.push_back("cell down " + std::to_string(x) + "," + std::to_string(y));
        };
        cell->OnMouseEnter = [this](TPanel*) { log.push_back("cell enter"); };
        cell->OnMouseLeave = [this](TPanel*) { log.push_back("cell leave"); };
        circle->OnMouseDown = [this](TPanel*, TMouseButton, TShiftState, int, int) {
            log.push_back("circle down");
        };
        circle->OnClick = [this](TPanel*) { log.push_back("circle click"); };
        circle->OnMouseEnter = [this](TPanel*) { log.push_back("circle enter"); };
        circle->OnMouseLeave = [this](TPanel*) { log.push_back("circle leave"); };
        showHost();
    }
    Tstdsudoku* board = nullptr;
    TCircle* circle = nullptr;
};

TEST_F(CircleOnBoard, DrawnAsADiscOverWhatLiesBeneath) {
    const QImage image = grabImage(&host);
    const QPoint origin = circle->pos();
    EXPECT_EQ(image.pixelColor(origin + QPoint(1, 1)), Qt::white); // the cell shows
    EXPECT_EQ(image.pixelColor(origin + QPoint(18, 18)), Qt::white);
    EXPECT_EQ(image.pixelColor(origin + QPoint(3, 10)), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(origin + QPoint(10, 17)), QColor(0, 255, 0));

    circle->setColor(0xD68C29);
    const QImage recoloured = grabImage(&host);
    EXPECT_EQ(recoloured.pixelColor(origin + QPoint(3, 10)), QColor(0x29, 0x8C, 0xD6));
    EXPECT_EQ(recoloured.pixelColor(origin + QPoint(1, 1)), Qt::white);
}

TEST_F(CircleOnBoard, CornerOfTheSquareBelongsToTheCellBeneath) {
    moveTo(circle, {1, 1});
    press(circle, {1, 1});
    release(circle, {1, 1});
    // (1, 1) of the circle is (10, 10) of the cell it overlaps.
    EXPECT_EQ(log, (std::vector<std::string>{"cell enter", "cell down 10,10"}));

    log.clear();
    moveTo(circle, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"cell leave", "circle enter"}));
}

TEST_F(CircleOnBoard, ReleaseInACornerClicksReleaseOutsideTheSquareDoesNot) {
    press(circle, {10, 10});
    release(circle, {1, 1});
    press(circle, {10, 10});
    release(circle, {19, 19});
    press(circle, {10, 10});
    release(circle, {20, 10});
    press(circle, {10, 10});
    release(circle, {10, -1});
    int downs = 0, clicks = 0;
    for (const auto& entry : log) {
        downs += entry == "circle down";
        clicks += entry == "circle click";
    }
    EXPECT_EQ(downs, 4);
    EXPECT_EQ(clicks, 2);
}

// Counts the show and hide events a widget receives from the window system (spontaneous
// ones), as opposed to those the program's own show() and hide() send.
class SpontaneousShowHide : public QObject {
public:
    int shown = 0;
    int hidden = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->spontaneous() && event->type() == QEvent::Show)
            ++shown;
        if (event->spontaneous() && event->type() == QEvent::Hide)
            ++hidden;
        return false;
    }
};

// The program shows and hides a ring digit: it joins and leaves its panel's children,
// and a screen reader hears so. The window minimised and restored hides and shows it
// only to the window system: it stays among the panel's children, and a screen reader
// that heard it leave would lose it for good.
TEST_F(CircleOnBoard, JoinsAndLeavesThePanelOnlyWhenTheProgramShowsOrHidesIt) {
    Listener listener;
    SpontaneousShowHide spontaneous;
    circle->installEventFilter(&spontaneous);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool created, destroyed; // the events expected from the circle
        int spontaneousShows, spontaneousHides;
    };
    const auto hide = [this] { circle->hide(); };
    const auto show = [this] { circle->show(); };
    const auto minimise = [this] { host.setWindowState(Qt::WindowMinimized); };
    const auto restore = [this] { host.setWindowState(Qt::WindowNoState); };
    const Step steps[] = {
        {"hidden by the program", hide, false, true, 0, 0},
        {"shown by the program", show, true, false, 0, 0},
        {"the window minimised", minimise, false, false, 0, 1},
        {"the window restored", restore, false, false, 1, 0},
        {"hidden by the program again", hide, false, true, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        listener.clear();
        spontaneous.shown = spontaneous.hidden = 0;
        step.act();
        settle();
        EXPECT_EQ(spontaneous.shown, step.spontaneousShows);
        EXPECT_EQ(spontaneous.hidden, step.spontaneousHides);
        EXPECT_EQ(listener.raised(circle, QAccessible::ObjectCreated), step.created);
        EXPECT_EQ(listener.raised(circle, QAccessible::ObjectDestroyed), step.destroyed);
    }
}

} // namespace
