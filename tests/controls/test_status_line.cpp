// The status line as a screen reader's review reads it: where each character of its text
// is drawn and which character lies at a point, on the bar and through its accessible
// text in screen coordinates; and the name and text events a change of its text raises.
#include "AccessibilityListener.h"
#include "ControlsFixture.h"
#include "StatusLine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <string>
#include <vector>

namespace {

const QString kText = QStringLiteral(
    "Set number with the left button or type digital directly. Clear with the right button.");

// The bar where the game puts it, in a window away from the screen's corner, so that
// the bar's, the window's and the screen's coordinates all differ.
class StatusLine : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        host.move(40, 30);
        bar = new TStatusBar(&host);
        bar->setGeometry(2, 493, 500, 19);
        bar->setColor(clWhite);
        bar->setPanelText(kText);
        showHost();
    }
    TStatusBar* bar = nullptr;
};

// The boxes follow the text as it is painted: they run left to right from the text's
// left margin, each where the one before ends (a point along the text is in exactly one
// box), each holds the ink of its character, and no ink lies outside them.
TEST_F(StatusLine, EachCharactersBoxIsWhereItIsDrawn) {
    constexpr int kTextLeft = 3; // the panel's edge and a small margin
    const QImage image = grabImage(bar);
    // Ink: the dark pixels of the text, inside the panel's one-pixel edge.
    auto ink = [&image](int x, int y) {
        return x > 0 && y > 0 && y < image.height() - 1 && qGray(image.pixel(x, y)) < 128;
    };
    QRegion boxes;
    QRect previous;
    for (int offset = 0; offset < kText.size(); ++offset) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        const QRect box = bar->characterRect(offset);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(bar->rect().contains(box));
        if (offset == 0) {
            EXPECT_EQ(box.left(), kTextLeft);
        } else {
            EXPECT_EQ(box.left(), previous.right() + 1);
            EXPECT_EQ(box.top(), previous.top());
            EXPECT_EQ(box.height(), previous.height());
        }
        previous = box;
        boxes += box;
        if (kText.at(offset).isSpace())
            continue;
        int inked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                inked += ink(x, y) ? 1 : 0;
        EXPECT_GT(inked, 0) << "no ink in the box of '" << kText.at(offset).toLatin1() << "'";
    }
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            stray += ink(x, y) && !boxes.contains(QPoint(x, y)) ? 1 : 0;
    EXPECT_EQ(stray, 0);
    for (const int outside : {-1, static_cast<int>(kText.size()), 1000})
        EXPECT_TRUE(bar->characterRect(outside).isEmpty()) << outside;
}

// A point inside a character's box is that character; a point beside the text is none.
// Through the accessible text interface the same holds in screen coordinates.
TEST_F(StatusLine, APointFindsTheCharacterDrawnThere) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar->mapToGlobal(QPoint(0, 0)), bar->mapTo(&host, QPoint(0, 0)));
    for (int offset = 0; offset < kText.size(); ++offset) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        const QRect box = bar->characterRect(offset);
        for (const QPoint p : {box.center(), box.topLeft(), box.bottomRight()})
            EXPECT_EQ(bar->offsetAt(p), offset);
        EXPECT_EQ(text->characterRect(offset), QRect(bar->mapToGlobal(box.topLeft()), box.size()));
        EXPECT_EQ(text->offsetAtPoint(bar->mapToGlobal(box.center())), offset);
    }
    const QRect first = bar->characterRect(0);
    const QRect last = bar->characterRect(static_cast<int>(kText.size()) - 1);
    const QPoint beside[] = {
        {first.left() - 1, first.center().y()}, // in the margin before the text
        {last.right() + 1, last.center().y()},  // after the text
        {first.center().x(), first.top() - 1},  // above it
        {first.center().x(), first.bottom() + 1},
        {bar->width() - 2, bar->height() / 2}, // the bar's far end
    };
    for (const QPoint p : beside) {
        SCOPED_TRACE(testing::Message() << "point " << p.x() << "," << p.y());
        EXPECT_EQ(bar->offsetAt(p), -1);
        EXPECT_EQ(text->offsetAtPoint(bar->mapToGlobal(p)), -1);
    }
    EXPECT_TRUE(text->characterRect(static_cast<int>(kText.size())).isEmpty());
    EXPECT_TRUE(text->characterRect(-1).isEmpty());

    bar->setPanelText(QString());
    EXPECT_TRUE(bar->characterRect(0).isEmpty());
    EXPECT_EQ(bar->offsetAt(first.center()), -1);
}

// A new text renames the bar: a screen reader hears the name change, with the new name
// already in place, and the text's change; setting the same text again tells nothing.
TEST_F(StatusLine, ANewTextRaisesTheNameAndTextEventsTheSameTextNothing) {
    Listener listener;
    const struct {
        QString text;
        bool changes;
    } steps[] = {
        {QStringLiteral("Open"), true},
        {QStringLiteral("Open"), false},
        {kText, true},
        {QString(), true},
        {QString(), false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text.toStdString());
        listener.clear();
        bar->setPanelText(step.text);
        if (!step.changes) {
            EXPECT_TRUE(Listener::heard().empty());
            continue;
        }
        std::vector<std::string> names;
        for (const Heard& h : Listener::heard())
            if (h.object == bar && h.type == QAccessible::NameChanged)
                names.push_back(h.name.toStdString());
        EXPECT_EQ(names, std::vector<std::string>{step.text.toStdString()});
        EXPECT_TRUE(listener.raised(bar, QAccessible::TextUpdated));
    }
}

} // namespace
