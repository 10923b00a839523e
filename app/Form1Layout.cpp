// TForm1's construction: the window, its components at their pixels, the menu and the
// toolbar, and FormCreate (see main.h for the layout).
#include "main.h"

#include "AppText.h"
#include "CentreOnScreen.h"
#include "CommandRunner.h"
#include "DataFolder.h"
#include "Desktop.h"
#include "DialogFolder.h"
#include "Fonts.h"
#include "KeyPreview.h"
#include "SvgIcon.h"
#include "ToolBarHints.h"
#include "ToolButton.h"

#include <QAccessible>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// Calls a function for every event of one watched object; the function's result says
// whether the event was consumed.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    // The hook is a child of the watched object, so it is destroyed with it, and it filters only
    // that one object.
    EventHook(QObject* watched, Handler handler) : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    // Returning true stops the event before it reaches the watched object; returning false lets it
    // pass on as usual.
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
    Handler handler_;
};

// Buttons are 32 px squares set 2 px from the toolbar's top, with 24 px icons. In buildToolBar,
// neighbouring buttons step by 32 px, and an 8 px gap separates groups: for example, 160 + 32 =
// 192, then the next group starts at 200.
constexpr int kToolButtonTop = 2;
constexpr int kToolButtonSize = 32;
constexpr int kToolImageSize = 24;

// Runs a command of the window whenever a button is clicked or a menu item chosen,
// through the window's one error-catching path.
template <typename Sender, typename Signal>
void connectCommand(TForm1* form, Sender* sender, Signal signal, void (TForm1::*command)()) {
    // The form is the connection's context object, so the connection ends when the form is
    // destroyed. Each command runs through TForm1::runCommand, so an exception ends only that
    // command and shows in the error box.
    QObject::connect(sender, signal, form, [form, command] {
        form->runCommand([form, command] { (form->*command)(); });
    });
}

} // namespace

// Parts are built in a fixed order: the client first, because the toolbar and panels are its
// children; the panels before the ring, because the circles are children of Panel1 and must lie
// above the board; and FormCreate last, because it wires the board's cells.
TForm1::TForm1(Desktop& desktop) : QMainWindow(nullptr), desktop_(desktop) {
    // Only the listed title-bar hints are kept, so the window has no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(uiFont(11));
    setAttribute(Qt::WA_AlwaysShowToolTips);

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    buildMenu();
    buildToolBar();
    buildPanels();
    buildRing();
    // Together with the client's fixed size, this keeps the window at its contents' size, so the
    // player cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    announcer = new TAnnouncer(this);
    // Typed characters and arrow keys are routed through runCommand, like every other command.
    new KeyPreview(
        this, [this](QChar key) { runCommand([this, key] { FormKeyPress(key); }); },
        [this](TArrow arrow) { runCommand([this, arrow] { FormArrowKey(arrow); }); });

    FormCreate();
}

TForm1::~TForm1() = default;

// Either companion may be null. bteasyClick then loads from the default bank, and ToolButton6Click
// returns without showing a solution.
void TForm1::setCompanions(Tfrmtk* bankHolder, Tfrmda* solutionWindow) {
    frmtk_ = bankHolder;
    frmda_ = solutionWindow;
}

void TForm1::runCommand(const std::function<void()>& command) {
    ::runCommand(desktop_, command);
}

// The level items call Easy1Click and its siblings directly, not through connectCommand. Those
// methods click the toolbar buttons, whose own connections already wrap the command in runCommand.
void TForm1::buildMenu() {
    NewGame1 = menuBar()->addMenu(QStringLiteral("New Game"));
    Easy1 = NewGame1->addAction(QStringLiteral("Easy"));
    Standard1 = NewGame1->addAction(QStringLiteral("Normal"));
    Hard1 = NewGame1->addAction(QStringLiteral("Hard"));
    NewGame1->addSeparator();
    Quit1 = NewGame1->addAction(QStringLiteral("Quit"));

    Tools1 = menuBar()->addMenu(QStringLiteral("Tools"));
    Open1 = Tools1->addAction(QStringLiteral("Open"));
    Save1 = Tools1->addAction(QStringLiteral("Save"));
    Tools1->addSeparator();
    WebSite1 = Tools1->addAction(QString::fromLatin1(apptext::kWebSiteMenuCaption));
    // The drop-down menus are windows of their own and do not inherit the window's font.
    for (QMenu* menu : {NewGame1, Tools1})
        menu->setFont(font());

    connect(Easy1, &QAction::triggered, this, [this] { Easy1Click(); });
    connect(Standard1, &QAction::triggered, this, [this] { Standard1Click(); });
    connect(Hard1, &QAction::triggered, this, [this] { Hard1Click(); });
    connectCommand(this, Quit1, &QAction::triggered, &TForm1::Quit1Click);
    connectCommand(this, Open1, &QAction::triggered, &TForm1::ToolButton1Click);
    connectCommand(this, Save1, &QAction::triggered, &TForm1::ToolButton2Click);
    connectCommand(this, WebSite1, &QAction::triggered, &TForm1::ToolButton8Click);
}

// With NoFocus, clicking a button does not take keyboard focus. The hint serves as both the
// tooltip and the accessible name.
QToolButton* TForm1::addToolButton(int left, const QString& icon, const QString& hint) {
    auto* button = new TToolButton(ToolBar1);
    button->setGeometry(left, kToolButtonTop, kToolButtonSize, kToolButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(kToolImageSize, kToolImageSize));
    button->setIcon(svgIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg")));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

void TForm1::buildToolBar() {
    ToolBar1 = new QWidget(client);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, kClientWidth, 37);

    ToolButton1 = addToolButton(0, QStringLiteral("open"), QStringLiteral("Open"));
    ToolButton2 = addToolButton(32, QStringLiteral("save"), QStringLiteral("Save Current Board"));
    ToolButton4 = addToolButton(64, QStringLiteral("check"), QStringLiteral("Check Error"));
    ToolButton3 = addToolButton(96, QStringLiteral("hint"), QStringLiteral("Show hint"));
    ToolButton5 = addToolButton(128, QStringLiteral("restart"), QStringLiteral("Restart"));
    ToolButton6 = addToolButton(160, QStringLiteral("solution"), QStringLiteral("Show Solution"));
    bteasy = addToolButton(200, QStringLiteral("easy"), QStringLiteral("Start new game : Easy"));
    btnormal =
        addToolButton(232, QStringLiteral("normal"), QStringLiteral("Start new game : Normal"));
    bthard = addToolButton(264, QStringLiteral("hard"), QStringLiteral("Start new game : Hard"));
    // This button gets an empty hint, so its accessible name is set separately below.
    ToolButton8 = addToolButton(304, QStringLiteral("website"), QString());
    // The web-site button has no hint; a screen reader names it by what it opens, as the
    // menu does.
    ToolButton8->setAccessibleName(QString::fromLatin1(apptext::kWebSiteMenuCaption));
    // bteasyClick reads Tag as CurrentLevel. The values 0, 2 and 4 are the ones newGameLevelName
    // maps to "Easy", "Normal" and "Hard".
    bteasy->setProperty("Tag", 0);
    btnormal->setProperty("Tag", 2);
    bthard->setProperty("Tag", 4);
    // The game buttons stay disabled until beginGame enables them after the first new game.
    for (QToolButton* button : gameButtons())
        button->setEnabled(false);

    new ToolBarToolTips(ToolBar1);

    connectCommand(this, ToolButton1, &QToolButton::clicked, &TForm1::ToolButton1Click);
    connectCommand(this, ToolButton2, &QToolButton::clicked, &TForm1::ToolButton2Click);
    connectCommand(this, ToolButton4, &QToolButton::clicked, &TForm1::ToolButton4Click);
    connectCommand(this, ToolButton3, &QToolButton::clicked, &TForm1::ToolButton3Click);
    connectCommand(this, ToolButton5, &QToolButton::clicked, &TForm1::ToolButton5Click);
    connectCommand(this, ToolButton6, &QToolButton::clicked, &TForm1::ToolButton6Click);
    // One handler serves all three level buttons. Each lambda captures its own button, which
    // bteasyClick reads its Tag from.
    for (QToolButton* level : {bteasy, btnormal, bthard})
        connect(level, &QToolButton::clicked, this,
                [this, level] { runCommand([this, level] { bteasyClick(level); }); });
    connectCommand(this, ToolButton8, &QToolButton::clicked, &TForm1::ToolButton8Click);

    // The first six buttons report pointer movement to the status line while enabled.
    for (QToolButton* button :
         {ToolButton1, ToolButton2, ToolButton4, ToolButton3, ToolButton5, ToolButton6}) {
        // Mouse tracking delivers move events without a pressed button. The hook returns false, so
        // the button still receives every event.
        button->setMouseTracking(true);
        new EventHook(button, [this, button](QEvent* event) {
            if (event->type() == QEvent::MouseMove && button->isEnabled())
                runCommand([this, button] { BitBtn1MouseMove(button); });
            return false;
        });
    }
}

void TForm1::buildPanels() {
    // Panel5 starts at y 37, directly below the 37 px toolbar.
    Panel5 = new TPanel(client);
    Panel5->setBounds(0, 37, kClientWidth, 516);
    Panel5->setCaption(QStringLiteral("Panel5"));

    Panel1 = new TPanel(Panel5);
    Panel1->setBounds(1, 1, 504, 514);
    Panel1->setBevelOuter(TBevel::bvSpace);
    Panel1->setBevelInner(TBevel::bvLowered);
    Panel1->setCaption(QStringLiteral(" "));
    Panel1->setMouseTracking(true);
    // A press on the panel outside the board closes an open digit ring.
    Panel1->OnMouseDown = [this](TPanel*, TMouseButton, TShiftState, int, int) {
        runCommand([this] { Panel1MouseDown(); });
    };
    Panel1->OnMouseMove = [this](TPanel*, TShiftState, int, int) {
        runCommand([this] { Panel4MouseMove(); });
    };

    // The 450 px board sits at x 27 in the 504 px panel and ends at x 477.
    stdsudoku1 = new Tstdsudoku(Panel1);
    stdsudoku1->setBounds(27, 20, 450, 450);
    stdsudoku1->setBevelOuter(TBevel::bvNone);
    stdsudoku1->setFixcolor(clBlack);
    stdsudoku1->setBigcolor(clBlue);
    stdsudoku1->setAccessibleName(QString::fromLatin1(apptext::kBoardName));

    // The status bar runs from y 493 to 512, inside Panel1's 514 px height.
    sb1 = new TStatusBar(Panel1);
    sb1->setGeometry(2, 493, 500, 19);
}

void TForm1::buildRing() {
    // Made after the board, so they lie above it where they overlap.
    for (int k = 1; k <= 9; ++k) {
        // Each circle is 20 x 20 and starts hidden. placeRing later moves it onto a ring around
        // the pressed cell's centre.
        auto* circle = new TCircle(Panel1);
        circle->setBounds(0, 0, 20, 20);
        circle->setCaption(QString::number(k));
        circle->setColor(kRingColor);
        circle->setFontPixels(13);
        circle->setFontBold(true);
        circle->setFontColor(clWindowText);
        circle->hide();
        // Circle9Click reads the digit back from the circle's caption, so the caption must stay
        // the number k.
        circle->OnClick = [this](TPanel* sender) {
            runCommand([this, sender] { Circle9Click(static_cast<TCircle*>(sender)); });
        };
        circle->OnMouseEnter = [this](TPanel* sender) {
            runCommand([this, sender] { Circle1MouseEnter(static_cast<TCircle*>(sender)); });
        };
        circle->OnMouseLeave = [this](TPanel* sender) {
            runCommand([this, sender] { Circle1MouseLeave(static_cast<TCircle*>(sender)); });
        };
        // Only indices 1 to 9 of Circle are filled here, and the show and hide loops touch only
        // those.
        Circle[static_cast<std::size_t>(k)] = circle;
    }
}

void TForm1::FormCreate() {
    setWindowTitle(QString::fromLatin1(apptext::kTitle));
    CurrentLevel = 0;
    // The data home is passed on as a std::string. An empty value means it is unknown, and in that
    // case no saves folder is offered to the dialogs.
    const std::string dataHome = desktop_.dataHome().toStdString();
    datafolder::makeDataFolders(dataHome);
    // The dialogs take folder names as text: the saves folder when text names it, else
    // the home folder, never the working folder (DialogFolder.h).
    SavesFolder =
        dialogStartFolder(dataHome.empty() ? std::string() : datafolder::savesFolder(dataHome),
                          datafolder::homeFolder());
    // The board stays disabled until a new game starts. FormArrowKey and FormKeyPress check this
    // before acting, and FormKeyPress speaks the no-selection message only while the board is
    // enabled.
    stdsudoku1->setEnabled(false);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            TCell* cell = stdsudoku1->cells[x][y];
            // Cells are wired here rather than in buildPanels. Each event is routed through
            // runCommand and casts the sender back to TCell.
            cell->OnMouseDown = [this](TPanel* sender, TMouseButton button, TShiftState, int, int) {
                runCommand(
                    [this, sender, button] { CellMouseDown(static_cast<TCell*>(sender), button); });
            };
            cell->OnMouseEnter = [this](TPanel* sender) {
                runCommand([this, sender] { CellMouseEnter(static_cast<TCell*>(sender)); });
            };
            cell->OnMouseLeave = [this](TPanel* sender) {
                runCommand([this, sender] { CellMouseLeave(static_cast<TCell*>(sender)); });
            };
        }
    }
}

// A title change raises a NameChanged accessibility event, so a screen reader can say the new
// caption; sayNewBoard relies on this when it leaves out the level. When the window becomes active
// again, the selected cell reports focus anew, and the announcer says what it is waiting for.
void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (SelectedX >= 1)
            stdsudoku1->cells[SelectedX][SelectedY]->reportFocus();
        announcer->sayWaiting();
    }
}

// Centring happens only on the first show. The flag keeps a later show from moving the window back
// to the centre of the screen.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    centreOnScreen(this);
}
