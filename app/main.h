// TForm1, the main window: the puzzle grid QJ1 of the game in progress, the board
// stdsudoku1 showing it, the digit ring Circle1..Circle9, the toolbar, the menu, the
// status line sb1 and every game command.
//
// Layout (pixels; the client area is 506 x 553 below the menu bar, fixed size):
//   ToolBar1 (0,0) 506x37, flat 32x32 buttons at lefts 0 Open, 32 Save, 64 Check Error,
//     96 Show hint, 128 Restart, 160 Show Solution, 200 Easy, 232 Normal, 264 Hard,
//     304 web site; separators 8 wide at 192 and 296.
//   Panel5 (0,37) 506x516, raised bevel; in it Panel1 (1,1) 504x514, bevels space and
//   lowered; in Panel1 the board at (27,20) 450x450, sb1 at (2,493) 500x19 and the nine
//   hidden 20x20 ring buttons above the board.
//
// The selection (SelectedX, SelectedY; 0 for none) is the cell that takes digits; the
// ring is open exactly while Circle1 is visible. The pointer selects the cell it enters,
// and the arrow keys move the selection from cell to cell (core/Navigation.h). A screen
// reader finds every control by name (controls/Accessibility.h) and the selected cell as
// its focus, and hears every change a player makes or asks for: what it does not say by
// itself, the announcer tells it (core/Announcements.h). Every command runs through
// runCommand, which shows an error it raises in the error box.
//
// The work is spread over Form1Layout.cpp (construction and FormCreate),
// Form1Commands.cpp (new game, quit, web site, status line, ring show/hide),
// Form1Play.cpp (pointer, ring, keyboard, check, hint, restart, solution) and
// SaveOpen.cpp (Save and Open).
#pragma once

#include "Announcer.h"
#include "BoardState.h"
#include "Circle.h"
#include "Navigation.h"
#include "QJ.h"
#include "StatusLine.h"
#include "stdsudoku.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Desktop;
class QAction;
class QMenu;
class QToolButton;
class Tfrmda;
class Tfrmtk;

class TForm1 : public QMainWindow {
public:
    static constexpr int kClientWidth = 506;
    static constexpr int kClientHeight = 553;
    // Ring button colours: normal, and while the pointer is over the button.
    static constexpr TColor kRingColor = 13095724;  // 0xC7D32C
    static constexpr TColor kRingHover = 14060585;  // 0xD68C29
    static constexpr TColor kStatusColor = 7978239; // 0x79BCFF, light orange
    static constexpr TColor kErrorMark = 255;       // red

    // Builds the layout and runs FormCreate. `desktop` must outlive the window.
    explicit TForm1(Desktop& desktop);
    ~TForm1() override;

    // The bank holder and the solution window, created after this window.
    void setCompanions(Tfrmtk* bankHolder, Tfrmda* solutionWindow);

    // --- components ---
    QWidget* client = nullptr; // the 506 x 553 client area below the menu bar
    QWidget* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // Open
    QToolButton* ToolButton2 = nullptr; // Save Current Board
    QToolButton* ToolButton4 = nullptr; // Check Error
    QToolButton* ToolButton3 = nullptr; // Show hint
    QToolButton* ToolButton5 = nullptr; // Restart
    QToolButton* ToolButton6 = nullptr; // Show Solution
    QToolButton* bteasy = nullptr;      // tag 0
    QToolButton* btnormal = nullptr;    // tag 2
    QToolButton* bthard = nullptr;      // tag 4
    QToolButton* ToolButton8 = nullptr; // web site
    TPanel* Panel5 = nullptr;
    TPanel* Panel1 = nullptr;
    Tstdsudoku* stdsudoku1 = nullptr;
    std::array<TCircle*, 10> Circle{}; // Circle[1] .. Circle[9]; [0] unused
    TStatusBar* sb1 = nullptr;
    TAnnouncer* announcer = nullptr; // what a screen reader hears of a change; never shown
    QMenu* NewGame1 = nullptr;
    QMenu* Tools1 = nullptr;
    QAction* Easy1 = nullptr;
    QAction* Standard1 = nullptr;
    QAction* Hard1 = nullptr;
    QAction* Quit1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* WebSite1 = nullptr;

    Desktop& desktop() { return desktop_; }
    Tfrmda* solutionWindow() const { return frmda_; }
    Tfrmtk* bankHolder() const { return frmtk_; }
    bool ringOpen() const { return Circle[1]->isVisible(); }

    // Runs a command; an error it raises is shown in the error box and the game goes on.
    void runCommand(const std::function<void()>& command);

    // --- commands and handlers ---
    void FormCreate();
    void bteasyClick(QToolButton* sender);
    void Easy1Click();
    void Standard1Click();
    void Hard1Click();
    void Quit1Click();
    void ToolButton8Click();
    void ToolButton1Click(); // Open a saved board (SaveOpen.cpp)
    void ToolButton2Click(); // Save the board (SaveOpen.cpp)
    void ShowStatus(const QString& text);
    void BitBtn1MouseMove(QToolButton* sender);
    void Panel4MouseMove();
    void ShowDigitRing();
    void HideDigitRing();

    void CellMouseEnter(TCell* cell);
    void CellMouseLeave(TCell* cell);
    void CellMouseDown(TCell* cell, TMouseButton button);
    void Panel1MouseDown();
    void Circle1MouseEnter(TCircle* sender);
    void Circle1MouseLeave(TCircle* sender);
    void Circle9Click(TCircle* sender);
    void FormKeyPress(QChar key);
    // An arrow key: the selection moves to the next cell that takes a digit that way.
    void FormArrowKey(TArrow arrow);
    bool CheckSolved();
    bool MarkErrors();
    void ToolButton4Click(); // Check Error
    void ToolButton3Click(); // Show hint
    void ToolButton5Click(); // Restart
    void ToolButton6Click(); // Show Solution

    // Where the ring button k (1..9) goes for a cell centred at (cx, cy) in Panel1.
    static QPoint ringButtonPosition(int k, int cx, int cy);

    // --- the tests' entry to the game state ---
    struct GameState {
        TBoardState board; // the cells and the grid
        int level = 0;
        TCellPos selection; // {0, 0} for none
    };
    GameState gameState() const;
    // Deals `grid` at `level` the way a new game deals the bank's pick: the board shows
    // it in its initial state. Nothing else changes.
    void loadGameForTesting(const TQJ& grid, int level);

protected:
    void showEvent(QShowEvent* event) override;
    // A new caption (the level of a new game) is told to assistive technology, which Qt
    // does not do by itself; so is the selected cell, as the focus, when the window
    // becomes active again (a box closed, say).
    void changeEvent(QEvent* event) override;

private:
    void buildToolBar();
    void buildMenu();
    void buildPanels();
    void buildRing();
    QToolButton* addToolButton(int left, const QString& icon, const QString& hint);
    void placeRing(int cx, int cy);
    // Makes cell [x][y] the selection ({0, 0}: none); the board's cells report it to
    // assistive technology as the focus.
    void select(int x, int y);
    void enterDigit(int digit); // into the selected cell, unless it is a given
    TBoardState boardState() const;
    // The tail of a new game and of an Open: the caption names the level when it has a
    // name, the ring closes, and the board and the game's buttons take input.
    void beginGame(const std::optional<QString>& levelName);
    // Tells a screen reader of a new board: its level and how many cells are empty. Said
    // before the board is shown, ahead of the flood of its cells' changes, which a
    // screen reader (Orca 43) thins out by dropping what is not its focus.
    void sayNewBoard(const std::optional<QString>& levelName, int emptyCells);
    // Tells a screen reader the parts of one change, joined (Announcements.h).
    void say(const std::vector<std::string>& parts);
    // Whether the screen reader says the cell's new name by itself: it is the reader's
    // focus, and the reader says the focus's new names (TAnnouncer::kReaderSaysNewNames).
    bool readerSaysCell(const TCell* cell) const;
    // What a screen reader hears of a cell that now shows `digit` (0: nothing): its
    // content and place, unless the reader says the cell's new name by itself.
    std::string spokenCell(const TCell* cell, int digit) const;
    // "marks cleared" when Check Error's marks are on the board (and are about to go).
    std::string spokenMarks() const;
    // The toolbar buttons that work only while a game is on: Save, Check Error, Show
    // hint, Restart and Show Solution.
    std::array<QToolButton*, 5> gameButtons() const {
        return {ToolButton2, ToolButton4, ToolButton3, ToolButton5, ToolButton6};
    }

    // --- game state ---
    TQJ QJ1;
    int CurrentLevel = 0;
    int SelectedX = 0;
    int SelectedY = 0;
    // The selection came from an arrow key: the pointer leaving another cell keeps it.
    bool selectedByKey_ = false;
    // The initial folder of both file dialogs: "<data home>/standard sudoku/saves"
    // when text names it (DialogFolder.h).
    QString SavesFolder;
    // The file last chosen in the open and in the save dialog, proposed the next time.
    QString lastOpenFileName;
    QString lastSaveFileName;

    Desktop& desktop_;
    Tfrmtk* frmtk_ = nullptr;
    Tfrmda* frmda_ = nullptr;
    bool centred_ = false;
};
