// The main window and the window set: layout at its pixels, captions, the toolbar's
// enabled set, the menu, Quit and close, the web site, the status line, tooltips on
// disabled buttons, the solution window and the exit after the first paint.
#include "AppText.h"
#include "FirstPaintExit.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"
#include "SvgIcon.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace {

// The widget's rectangle in form->client coordinates: its origin mapped up through its parents,
// with its own size.
QRect inClient(const TForm1* form, const QWidget* widget) {
    return QRect(widget->mapTo(form->client, QPoint(0, 0)), widget->size());
}

} // namespace

using MainWindow = GameFixture;

// The toolbar pictures: drawn (not blank), rendered at the device size asked for so
// they stay sharp at twice the scale, and greyed when the button is disabled.
TEST(ToolBarIcons, DrawnSharpAtEveryScaleAndGreyedWhenDisabled) {
    const QIcon icon = svgIcon(QStringLiteral(":/icons/hint.svg"));
    ASSERT_FALSE(icon.isNull());
    // Counts pixels with any alpha, so a blank picture gives 0.
    const auto opaquePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    };
    // At ratio 2, a 24x24 request gives 48x48 device pixels. The disabled picture has the same
    // size but other pixels, compared in one format so that format alone cannot differ.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap normal = icon.pixmap(QSize(24, 24), ratio, QIcon::Normal);
        EXPECT_EQ(normal.size(), QSize(24, 24) * ratio) << ratio;
        EXPECT_GT(opaquePixels(normal.toImage()), 0) << ratio;
        const QPixmap disabled = icon.pixmap(QSize(24, 24), ratio, QIcon::Disabled);
        ASSERT_EQ(disabled.size(), normal.size()) << ratio;
        EXPECT_NE(disabled.toImage().convertToFormat(QImage::Format_ARGB32),
                  normal.toImage().convertToFormat(QImage::Format_ARGB32))
            << ratio;
    }
    // Painted through a painter on a 2x device, the picture fills 48 device pixels.
    QImage target(QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
    // 48 device pixels at ratio 2 make a 24x24 logical surface, so the 24x24 paint rectangle
    // covers all of it.
    target.setDevicePixelRatio(2.0);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        icon.paint(&painter, QRect(0, 0, 24, 24));
    }
    const QImage direct =
        icon.pixmap(QSize(48, 48), QIcon::Normal).toImage().convertToFormat(target.format());
    QImage painted = target;
    painted.setDevicePixelRatio(1.0);
    EXPECT_EQ(painted, direct);
}

TEST_F(MainWindow, ComponentsSitAtTheirPixels) {
    // The client area sits directly under the menu bar, and the window is exactly the client plus
    // the bar; min equal to max keeps that size fixed.
    EXPECT_EQ(form->client->size(), QSize(506, 553));
    EXPECT_EQ(form->client->y(), form->menuBar()->height());
    EXPECT_EQ(form->size(), QSize(506, 553 + form->menuBar()->height()));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    const struct {
        const char* name;
        const QWidget* widget;
        QRect inParent;
    } cases[] = {
        {"ToolBar1", form->ToolBar1, {0, 0, 506, 37}},
        {"Panel5", form->Panel5, {0, 37, 506, 516}},
        {"Panel1", form->Panel1, {1, 1, 504, 514}},
        {"stdsudoku1", form->stdsudoku1, {27, 20, 450, 450}},
        {"sb1", form->sb1, {2, 493, 500, 19}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->geometry(), c.inParent) << c.name;

    // Buttons are 32 pixels apart, with 8-pixel gaps after Show Solution (192 to 200) and after
    // Hard (296 to 304). Check Error sits before Show hint, and the web button has no tip.
    const struct {
        QToolButton* button;
        int left;
        const char* hint;
    } buttons[] = {
        {form->ToolButton1, 0, "Open"},
        {form->ToolButton2, 32, "Save Current Board"},
        {form->ToolButton4, 64, "Check Error"},
        {form->ToolButton3, 96, "Show hint"},
        {form->ToolButton5, 128, "Restart"},
        {form->ToolButton6, 160, "Show Solution"},
        {form->bteasy, 200, "Start new game : Easy"},
        {form->btnormal, 232, "Start new game : Normal"},
        {form->bthard, 264, "Start new game : Hard"},
        {form->ToolButton8, 304, ""},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->x(), b.left) << b.hint;
        EXPECT_EQ(b.button->size(), QSize(32, 32)) << b.hint;
        EXPECT_EQ(b.button->iconSize(), QSize(24, 24)) << b.hint;
        EXPECT_FALSE(b.button->icon().isNull()) << b.hint;
        EXPECT_TRUE(b.button->autoRaise()) << b.hint;
        EXPECT_EQ(b.button->toolTip(), b.hint);
    }
    // 1 + 27 + 2 = 30 across (Panel1, board, cell); 38 + 22 = 60 down, where 38 is Panel5 at 37
    // plus Panel1 at 1, and 22 is the board's top 20 plus 2.
    EXPECT_EQ(inClient(form, form->stdsudoku1->cells[1][1]).topLeft(), QPoint(1 + 27 + 2, 38 + 22));
    // The nine digits of the ring: children of Panel1, hidden until opened, each captioned by its
    // digit.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(form->Circle[k]->parentWidget(), form->Panel1);
        EXPECT_FALSE(form->Circle[k]->isVisible());
        EXPECT_EQ(form->Circle[k]->Caption(), QString::number(k));
        EXPECT_EQ(form->Circle[k]->Color(), 0xC7D32Cu);
    }
}

TEST_F(MainWindow, ToolbarAndBoardBeforeAndAfterTheFirstGame) {
    EXPECT_EQ(form->windowTitle(), "Velmor 1.0");
    EXPECT_EQ(game().level, 0);
    EXPECT_FALSE(form->stdsudoku1->isEnabled());
    const QList<QToolButton*> enabledAlways = {form->ToolButton1, form->bteasy, form->btnormal,
                                               form->bthard, form->ToolButton8};
    const QList<QToolButton*> enabledByGame = {form->ToolButton2, form->ToolButton3,
                                               form->ToolButton4, form->ToolButton5,
                                               form->ToolButton6};
    for (QToolButton* b : enabledAlways)
        EXPECT_TRUE(b->isEnabled()) << b->toolTip().toStdString();
    for (QToolButton* b : enabledByGame)
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    EXPECT_TRUE(form->Save1->isEnabled());
    // The saves folder under the desktop home exists before any file is saved.
    const QString saves = desktop.home.path() + "/standard sudoku/saves";
    EXPECT_TRUE(QFileInfo(saves).isDir());
    // No answer is queued, so the dialog is cancelled; only its request is recorded.
    form->ToolButton1->click(); // cancelled; the dialog starts in the saves folder
    ASSERT_EQ(desktop.openRequests.size(), 1u);
    EXPECT_EQ(desktop.openRequests[0].initialFolder, saves);

    form->btnormal->click();
    EXPECT_TRUE(form->stdsudoku1->isEnabled());
    // After one game, all ten buttons are enabled.
    for (QToolButton* b : enabledAlways + enabledByGame)
        EXPECT_TRUE(b->isEnabled()) << b->toolTip().toStdString();
}

// These are new-game names: the Normal button and the Standard menu item both deal level 2,
// captioned "Normal".
TEST_F(MainWindow, EachLevelSetsItsCaptionAndLevelFromButtonOrMenu) {
    const struct {
        std::function<void()> start;
        int level;
        const char* caption;
    } cases[] = {
        {[&] { form->bthard->click(); }, 4, "Velmor 1.0 - Hard"},
        {[&] { form->bteasy->click(); }, 0, "Velmor 1.0 - Easy"},
        {[&] { form->btnormal->click(); }, 2, "Velmor 1.0 - Normal"},
        {[&] { form->Easy1->trigger(); }, 0, "Velmor 1.0 - Easy"},
        {[&] { form->Hard1->trigger(); }, 4, "Velmor 1.0 - Hard"},
        {[&] { form->Standard1->trigger(); }, 2, "Velmor 1.0 - Normal"},
    };
    for (const auto& c : cases) {
        c.start();
        EXPECT_EQ(form->windowTitle(), c.caption);
        const TForm1::GameState dealt = game();
        EXPECT_EQ(dealt.level, c.level);
        int givens = 0;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y) {
                TCell* shown = cell(x, y);
                EXPECT_EQ(shown->isfixed(), dealt.board.grid[x][y].isfixed);
                EXPECT_EQ(shown->isEnabled(), !shown->isfixed());
                givens += shown->isfixed() ? 1 : 0;
            }
        // Every dealt puzzle has at least 17 givens, whatever the level.
        EXPECT_GE(givens, 17) << c.caption;
    }
}

TEST(LevelNames, NewGameAndSavedBoardNameTheirLevels) {
    const struct {
        int level;
        const char* newGame; // nullptr: no name, the caption stays
        const char* savedBoard;
    } cases[] = {{-1, nullptr, nullptr}, {0, "Easy", "Easy"},    {1, nullptr, "Standard"},
                 {2, "Normal", "Hard"},  {3, nullptr, "Expert"}, {4, "Hard", "Extreme"},
                 {5, nullptr, nullptr}};
    // A missing name becomes "(none)", so the table's nullptr entries can be compared as text.
    const auto text = [](const std::optional<QString>& name) {
        return name ? name->toStdString() : std::string("(none)");
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(apptext::newGameLevelName(c.level)), c.newGame ? c.newGame : "(none)")
            << c.level;
        EXPECT_EQ(text(apptext::savedBoardLevelName(c.level)),
                  c.savedBoard ? c.savedBoard : "(none)")
            << c.level;
    }
}

TEST_F(MainWindow, NewGameClosesTheRingAndAsksNothing) {
    startKnownGame();
    press(cell(1, 1));
    ASSERT_TRUE(form->ringOpen());
    form->bthard->click();
    EXPECT_FALSE(form->ringOpen());
    EXPECT_TRUE(desktop.confirms.isEmpty());
}

TEST_F(MainWindow, QuitClosesOnlyOnYes) {
    const struct {
        std::optional<ConfirmResult> answer; // nothing: the box is closed
        bool closes;
    } cases[] = {{ConfirmResult::No, false}, {std::nullopt, false}, {ConfirmResult::Yes, true}};
    for (const auto& c : cases) {
        if (c.answer)
            desktop.confirmAnswers.push_back(*c.answer);
        form->Quit1->trigger();
        EXPECT_EQ(desktop.confirms.constLast(), "Do you really want to exit?");
        EXPECT_EQ(form->isVisible(), !c.closes);
    }
}

TEST_F(MainWindow, ItsOwnCloseAsksNothing) {
    // Closing the window directly asks nothing, unlike Quit.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(desktop.confirms.isEmpty());
}

TEST_F(MainWindow, WebSiteFromButtonAndMenuOpensTheOneAddress) {
    form->ToolButton8->click();
    form->WebSite1->trigger();
    // The button and the menu item each open the same address, once.
    EXPECT_EQ(desktop.urls, (QStringList{apptext::kWebSiteAddress, apptext::kWebSiteAddress}));
    EXPECT_TRUE(form->WebSite1->text().contains("Velmor Games"));
}

TEST_F(MainWindow, MenuHasItsItemsInOrder) {
    QStringList items;
    // Separators are written as "-", so the menu's order is checked as one list.
    for (QAction* a : form->NewGame1->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"Easy", "Normal", "Hard", "-", "Quit"}));
    items.clear();
    for (QAction* a : form->Tools1->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"Open", "Save", "-", apptext::kWebSiteMenuCaption}));
    EXPECT_EQ(form->NewGame1->title(), "New Game");
    EXPECT_EQ(form->Tools1->title(), "Tools");
}

TEST_F(MainWindow, StatusLineShowsEnabledButtonHintsUntilThePointerCrossesThePanel) {
    const TColor plain = clBtnFace();
    EXPECT_EQ(form->sb1->Color(), plain);
    EXPECT_EQ(form->sb1->panelText(), "");

    // A disabled button gets no pointer events, so the line stays empty.
    moveTo(form->ToolButton2); // disabled: no pointer events
    EXPECT_EQ(form->sb1->panelText(), "");
    moveTo(form->ToolButton1, QPoint(10, 10));
    moveTo(form->ToolButton1, QPoint(12, 12));
    EXPECT_EQ(form->sb1->panelText(), "Open");
    // While a hint is shown, the status bar takes a highlight colour, which goes back to clBtnFace
    // on the bare panel.
    EXPECT_EQ(form->sb1->Color(), 0x79BCFFu);

    moveTo(form->bthard); // a level button leaves the line alone
    EXPECT_EQ(form->sb1->panelText(), "Open");

    startKnownGame();
    moveTo(form->ToolButton6, QPoint(10, 10));
    moveTo(form->ToolButton6, QPoint(11, 11));
    EXPECT_EQ(form->sb1->panelText(), "Show Solution");

    // Over the status bar itself, the board's line gaps or a given cell, the text stays.
    moveTo(form->sb1, QPoint(100, 9));
    moveTo(form->sb1, QPoint(102, 9));
    moveTo(form->stdsudoku1, QPoint(100, 0));
    moveTo(form->stdsudoku1, QPoint(101, 0));
    moveTo(cell(3, 1), QPoint(10, 10));
    moveTo(cell(3, 1), QPoint(12, 10));
    EXPECT_EQ(form->sb1->panelText(), "Show Solution");

    moveTo(form->Panel1, QPoint(10, 10)); // bare surface of Panel1
    moveTo(form->Panel1, QPoint(12, 10));
    EXPECT_EQ(form->sb1->panelText(), "");
    EXPECT_EQ(form->sb1->Color(), plain);
}

TEST_F(MainWindow, DisabledToolbarButtonsShowTheirTooltip) {
    ASSERT_FALSE(form->ToolButton4->isEnabled());
    const QPoint at = form->ToolButton4->geometry().center();
    // The help event goes to the toolbar, at the button's centre in toolbar coordinates, and the
    // toolbar has to show the disabled button's tip.
    QHelpEvent help(QEvent::ToolTip, at, form->ToolBar1->mapToGlobal(at));
    QCoreApplication::sendEvent(form->ToolBar1, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Check Error");
    // Hidden here so that the tip does not stay visible into later tests.
    QToolTip::hideText();
}

TEST_F(MainWindow, WindowSetTitlesSizesAndVisibility) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(windows->frmtk->isVisible());
    EXPECT_FALSE(windows->frmda->isVisible());
    EXPECT_EQ(windows->frmtk->windowTitle(), "frmtk");
    EXPECT_EQ(windows->frmtk->size(), QSize(975, 480));
    // The same object as EmbeddedBank(), not a copy of it.
    EXPECT_EQ(&windows->frmtk->bank(), &EmbeddedBank());

    Tfrmda* frmda = windows->frmda.get();
    EXPECT_EQ(frmda->windowTitle(), "Solution");
    // A window of its own, owned by the main window.
    EXPECT_TRUE(frmda->isWindow());
    // A top-level window whose parent is the main window.
    EXPECT_EQ(frmda->parentWidget(), form);
    EXPECT_EQ(frmda->size(), QSize(549, 466));
    // Fixed size and no maximize button.
    EXPECT_EQ(frmda->minimumSize(), frmda->maximumSize());
    EXPECT_FALSE(frmda->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frmda->BitBtn1->geometry(), QRect(469, 9, 75, 25));
    EXPECT_EQ(frmda->BitBtn1->text(), "&Close");
    EXPECT_EQ(frmda->BitBtn1->iconSize(), QSize(18, 18));
    EXPECT_FALSE(frmda->BitBtn1->icon().isNull());
    EXPECT_EQ(frmda->stdsudoku1->geometry(), QRect(16, 8, 450, 450));
    EXPECT_EQ(frmda->stdsudoku1->fixcolor(), clBlack);
    EXPECT_EQ(frmda->stdsudoku1->bigcolor(), clBlue);
}

TEST_F(MainWindow, SolutionWindowIgnoresEscapeAndClosesByItsButtonOrCloseBox) {
    Tfrmda* frmda = windows->frmda.get();
    const std::function<void()> closers[] = {[frmda] { frmda->BitBtn1->click(); },
                                             [frmda] { frmda->close(); }};
    for (const auto& closeIt : closers) {
        bool openAfterEscape = false;
        const ModalSafetyNet net;
        // showModal blocks in its own loop, so the Escape and the close are queued to run inside
        // that loop. Escape must leave the window open; only the case's closer ends it, and
        // showModal then returns.
        QTimer::singleShot(0, [&] {
            QTest::keyClick(frmda, Qt::Key_Escape);
            openAfterEscape = frmda->isVisible();
            closeIt();
        });
        frmda->showModal();
        EXPECT_TRUE(openAfterEscape);
        EXPECT_FALSE(frmda->isVisible());
    }
}

TEST(FirstPaintExit, LeavesTheLoopWithStatusZeroAfterTheFirstPaint) {
    // Set only around the call and unset before the window is shown, so the request has to be
    // taken at the call and cannot reach later tests.
    qputenv("VELMOR_EXIT_AFTER_FIRST_PAINT", "1");
    QWidget window;
    exitAfterFirstPaintIfAsked(&window);
    qunsetenv("VELMOR_EXIT_AFTER_FIRST_PAINT");
    window.resize(50, 50);
    window.show();
    // Exits with 7 after 5 s, so an exit that never comes fails the test instead of hanging it.
    QTimer safetyNet; // only if the exit never comes
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safetyNet.start(5000);
    // 0 only when the first paint ended the loop; the safety net gives 7.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
