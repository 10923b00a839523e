// The desktop's boxes: the error box's full-stop rule and the real confirmation, notice
// and error boxes, their looks, their answers and their plain text.
#include "ModalSafetyNet.h"
#include "RealDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// A full stop is added only when the last character sorts after '.': ')' and ',' sort before it
// and are left alone, a digit or letter sorts after it and gets one, and a text already ending in
// a full stop, or an empty one, stays as it is.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterSortingAfterIt) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"Stream write error", "Stream write error."},
        {"Cannot open file \"/tmp/a.std\". No such file or directory",
         "Cannot open file \"/tmp/a.std\". No such file or directory."},
        {"ends in a full stop.", "ends in a full stop."},
        {"ends in a bracket)", "ends in a bracket)"},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a comma,", "ends in a comma,"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

namespace {

// Acts on the message box once it is up, then returns what the dialog call returned.
template <typename Call> auto withBox(const std::function<void(QMessageBox*)>& act, Call call) {
    // The net closes the box if act never does, so a failed check cannot hang the modal loop
    // inside call.
    const ModalSafetyNet net;
    // A zero-time single shot runs only once an event loop spins, and here that is the box's own
    // modal loop after call has opened it.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE leaves only this lambda, not the test.
        ASSERT_NE(box, nullptr);
        act(box);
    });
    // call opens the box and returns only once act or the net has closed it.
    return call();
}

} // namespace

TEST(QtDesktopConfirm, EnterIsYesEscapeIsNoAndClosingIsNeither) {
    RealDesktop desktop;
    // Alt+N answers No through the & mnemonic in the "&No" caption; closing the box without either
    // button is told apart as Closed.
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> act;
        ConfirmResult expected;
    } cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); },
         ConfirmResult::Yes},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); },
         ConfirmResult::No},
        {"close box", [](QMessageBox* box) { box->close(); }, ConfirmResult::Closed},
        {"Alt+N",
         [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_N, Qt::AltModifier); },
         ConfirmResult::No},
    };
    for (const auto& c : cases) {
        // Each case opens a fresh box on the same desktop.
        const ConfirmResult result =
            withBox(c.act, [&] { return desktop.confirm("Do you really want to exit?"); });
        EXPECT_EQ(result, c.expected) << c.what;
    }
}

TEST(QtDesktopConfirm, LooksLikeTheConfirmationBox) {
    RealDesktop desktop;
    withBox(
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Confirm");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->text(), "Are you sure you want to see the solution?");
            QStringList captions;
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            // Sorted, so the check does not depend on the order in which the box lays out its
            // buttons.
            captions.sort();
            EXPECT_EQ(captions, (QStringList{"&No", "&Yes"}));
            EXPECT_EQ(box->defaultButton()->text(), "&Yes");
            EXPECT_EQ(box->escapeButton()->text(), "&No");
            EXPECT_TRUE(box->isModal());
            const QPoint screenCentre = box->screen()->availableGeometry().center();
            // The box's frame must sit at the centre of the screen's available area to within 2
            // pixels.
            EXPECT_LE((box->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            // Closing ends the modal loop so that withBox can return.
            box->close();
        },
        [&] { return desktop.confirm("Are you sure you want to see the solution?"); });
}

TEST(QtDesktopBoxes, NoticeHasNoIconAndErrorHasTheErrorIcon) {
    RealDesktop desktop;
    // The notice shows its text as given and has no icon; the error shows the Critical icon and
    // its text with the full stop that errorBoxText adds.
    const struct {
        std::function<void()> show;
        QMessageBox::Icon icon;
        const char* text;
    } cases[] = {
        {[&] { desktop.notice("Puzzle solved"); }, QMessageBox::NoIcon, "Puzzle solved"},
        {[&] { desktop.showError("Stream write error"); }, QMessageBox::Critical,
         "Stream write error."},
    };
    for (const auto& c : cases) {
        withBox(
            [&](QMessageBox* box) {
                // Both boxes carry the title that RealDesktop gives the desktop.
                EXPECT_EQ(box->windowTitle(), "Velmor 1.0");
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_EQ(box->text(), c.text);
                ASSERT_EQ(box->buttons().size(), 1);
                EXPECT_EQ(box->buttons().constFirst()->text(), "OK");
                box->buttons().constFirst()->click();
            },
            [&] {
                c.show();
                // withBox passes on what its call returns, so the call returns a dummy 0.
                return 0;
            });
    }
}

// A box's text may come from a saved board, a file name or the system: every box shows
// it as plain text, character for character, never as markup.
TEST(QtDesktopBoxes, ShowOutsideTextAsPlainTextCharacterForCharacter) {
    RealDesktop desktop;
    // The texts mix tags, links, entities, line breaks, Latin-1 characters outside ASCII and a
    // 4000-character line, any of which rich text would alter.
    const QString texts[] = {
        QStringLiteral("'<font color=#00ff00>7</font><a href=\"http://x.invalid/\">fix it "
                       "here</a>' is not a valid integer value"),
        QStringLiteral("Cannot open file \"<b>x</b>.std\". No such file or directory"),
        QStringLiteral("<b>bold</b> from the first character"),
        QStringLiteral("&amp; &lt;b&gt;x&lt;/b&gt; &#65; &nbsp;"),
        QStringLiteral("one<br>two<p>three</p>"),
        QStringLiteral("<!DOCTYPE html><html><body><img src=\"x.png\"></body></html>"),
        QStringLiteral("line one\nline two\r\n\n  indented line\n"),
        QString::fromLatin1("caf\xE9 \xA0\xFF \x80 <i>\xE0</i>"),
        QString(4000, QLatin1Char('w')) + QStringLiteral("<b>in a very long line</b>"),
    };
    // Confirm and notice must show the text unchanged; the error box shows it as errorBoxText
    // gives it.
    const struct {
        const char* kind;
        std::function<void(const QString&)> show;
        std::function<QString(const QString&)> shown;
    } kinds[] = {
        {"confirm", [&](const QString& text) { desktop.confirm(text); },
         [](const QString& text) { return text; }},
        {"notice", [&](const QString& text) { desktop.notice(text); },
         [](const QString& text) { return text; }},
        {"error", [&](const QString& text) { desktop.showError(text); },
         [](const QString& text) { return errorBoxText(text); }},
    };
    for (const auto& kind : kinds) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(kind.kind) + ": " + text.left(60).toStdString());
            withBox(
                [&](QMessageBox* box) {
                    // The format is checked directly, since under Qt's automatic text format, text
                    // that looks like markup is shown as rich text.
                    EXPECT_EQ(box->textFormat(), Qt::PlainText);
                    EXPECT_EQ(box->text(), kind.shown(text));
                    // Any button closes the box; which answer it gives is not checked here.
                    box->buttons().constFirst()->click();
                },
                [&] {
                    kind.show(text);
                    return 0;
                });
        }
    }
}
