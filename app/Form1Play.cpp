// TForm1's play: selection by pointing and by the arrow keys, the digit ring, the
// right-press empty, the keyboard, the solved check, Check Error, Show hint, Restart and
// Show Solution, and what a screen reader hears of each.
//
// Selection and ring states: Idle (ring closed, no selection), Pointing (ring closed,
// the cell under the pointer selected and framed) and Ring open (the cell the ring was
// opened on selected). Closing the ring keeps the selection until the pointer enters
// another editable cell or leaves a cell while the ring is closed. An arrow key moves
// the selection and its frame while the ring is closed; the pointer then takes over
// again when it enters a cell, or leaves the selected one.
#include "main.h"

#include "Announcements.h"
#include "AppText.h"
#include "Desktop.h"
#include "PlayRules.h"
#include "Ufrmda.h"

#include <cmath>
#include <numbers>

void TForm1::CellMouseEnter(TCell* cell) {
    if (ringOpen())
        return;
    // A selection the arrow keys made elsewhere gives way, with its frame.
    if (selectedByKey_ && SelectedX >= 1 && stdsudoku1->cells[SelectedX][SelectedY] != cell)
        stdsudoku1->cells[SelectedX][SelectedY]->setBorderStyle(TBorderStyle::bsNone);
    selectedByKey_ = false;
    cell->setBorderStyle(TBorderStyle::bsSingle);
    select(cell->x, cell->y);
    ShowStatus(QString::fromLatin1(apptext::kCellStatus));
}

void TForm1::select(int x, int y) {
    if (x == SelectedX && y == SelectedY)
        return;
    // The new cell first: a screen reader hears the old one let go of its place only once
    // it is no longer the reader's focus, and so says nothing of it.
    TCell* before = SelectedX >= 1 ? stdsudoku1->cells[SelectedX][SelectedY] : nullptr;
    SelectedX = x;
    SelectedY = y;
    if (x >= 1)
        stdsudoku1->cells[x][y]->setSelected(true);
    if (before != nullptr)
        before->setSelected(false);
}

void TForm1::CellMouseLeave(TCell* cell) {
    stdsudoku1->setUpdatesEnabled(false);
    cell->setBorderStyle(TBorderStyle::bsNone);
    // The pointer leaving a cell ends a selection it made; one the arrow keys made ends
    // only when the pointer leaves that very cell.
    const bool leftSelection = cell->x == SelectedX && cell->y == SelectedY;
    if (!ringOpen() && (!selectedByKey_ || leftSelection)) {
        select(0, 0);
        selectedByKey_ = false;
    }
    stdsudoku1->setUpdatesEnabled(true);
}

void TForm1::FormArrowKey(TArrow arrow) {
    if (ringOpen() || !stdsudoku1->isEnabled())
        return;
    const std::optional<TCellPos> to = ArrowTarget(boardState(), {SelectedX, SelectedY}, arrow);
    if (!to)
        return;
    stdsudoku1->setUpdatesEnabled(false);
    if (SelectedX >= 1)
        stdsudoku1->cells[SelectedX][SelectedY]->setBorderStyle(TBorderStyle::bsNone);
    stdsudoku1->cells[to->x][to->y]->setBorderStyle(TBorderStyle::bsSingle);
    stdsudoku1->setUpdatesEnabled(true);
    select(to->x, to->y);
    selectedByKey_ = true;
    ShowStatus(QString::fromLatin1(apptext::kCellStatus));
}

void TForm1::CellMouseDown(TCell* cell, TMouseButton button) {
    const int cx = stdsudoku1->Left() + cell->Left() + cell->Width() / 2;
    const int cy = stdsudoku1->Top() + cell->Top() + cell->Height() / 2;
    switch (button) {
    case TMouseButton::mbLeft:
        if (ringOpen()) {
            HideDigitRing();
            return;
        }
        placeRing(cx, cy);
        ShowDigitRing();
        select(cell->x, cell->y);
        break;
    case TMouseButton::mbRight:
        if (ringOpen()) {
            HideDigitRing();
            return;
        }
        say({spokenCell(cell, 0), spokenMarks()});
        cell->setValue(0);
        stdsudoku1->ClearMarks();
        break;
    case TMouseButton::mbMiddle:
        break;
    }
}

QPoint TForm1::ringButtonPosition(int k, int cx, int cy) {
    if (k == 1)
        return {cx - 10, cy - 40};
    const double theta = (k - 1) * 40.0 * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(cx + 30.0 * std::sin(theta) - 10.0)),
            static_cast<int>(std::lround(cy - 30.0 * std::cos(theta) - 10.0))};
}

void TForm1::placeRing(int cx, int cy) {
    for (int k = 1; k <= 9; ++k) {
        const QPoint topLeft = ringButtonPosition(k, cx, cy);
        Circle[static_cast<std::size_t>(k)]->move(topLeft);
    }
}

void TForm1::Panel1MouseDown() {
    if (ringOpen())
        HideDigitRing();
}

void TForm1::Circle1MouseEnter(TCircle* sender) {
    sender->setColor(kRingHover);
}

void TForm1::Circle1MouseLeave(TCircle* sender) {
    sender->setColor(kRingColor);
}

void TForm1::Circle9Click(TCircle* sender) {
    const int digit = sender->Caption().toInt();
    say({TakesDigit(boardState(), {SelectedX, SelectedY})
             ? spokenCell(stdsudoku1->cells[SelectedX][SelectedY], digit)
             : std::string(),
         spokenMarks()});
    enterDigit(digit);
    HideDigitRing();
    stdsudoku1->ClearMarks();
    CheckSolved();
}

void TForm1::FormKeyPress(QChar key) {
    const TKeyOutcome outcome = TypedCharacter(boardState(), {SelectedX, SelectedY}, key.unicode());
    if (!outcome.reacts) {
        // Only a game in progress has cells to select.
        if (stdsudoku1->isEnabled())
            say({SpokenNoSelection()});
        return;
    }
    TCell* selected = stdsudoku1->cells[SelectedX][SelectedY];
    say({outcome.digit != 0 ? spokenCell(selected, outcome.digit) : std::string(), spokenMarks()});
    if (outcome.digit != 0) // the rule has checked that the cell takes digits
        selected->setValue(outcome.digit);
    stdsudoku1->ClearMarks();
    CheckSolved();
}

void TForm1::enterDigit(int digit) {
    // A selection kept over a new game or an open may now name a given; givens keep
    // their digit.
    if (TakesDigit(boardState(), {SelectedX, SelectedY}))
        stdsudoku1->cells[SelectedX][SelectedY]->setValue(digit);
}

TBoardState TForm1::boardState() const {
    TBoardState board;
    board.grid = QJ1.grid;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const TCell* cell = stdsudoku1->cells[x][y];
            // A cell counts as empty by what it shows, not by what it remembers.
            board.cell[x][y] = {!cell->Caption().trimmed().isEmpty(), cell->value(),
                                cell->isfixed()};
        }
    return board;
}

bool TForm1::CheckSolved() {
    const bool solved = IsSolved(boardState());
    if (solved)
        desktop_.notice(QString::fromLatin1(apptext::kSolved));
    return solved;
}

bool TForm1::MarkErrors() {
    const std::vector<TCellPos> wrong = WrongCells(boardState());
    for (const TCellPos at : wrong)
        stdsudoku1->cells[at.x][at.y]->setColor(kErrorMark);
    say({SpokenWrongCells(wrong)});
    return !wrong.empty();
}

void TForm1::ToolButton4Click() {
    if (!MarkErrors())
        desktop_.notice(QString::fromLatin1(apptext::kNoErrors));
}

void TForm1::ToolButton3Click() {
    const std::optional<TCellPos> at = FirstEmptyCell(boardState());
    if (at) {
        TCell* cell = stdsudoku1->cells[at->x][at->y];
        const int digit = QJ1.grid[at->x][at->y].value;
        say({readerSaysCell(cell) ? SpokenHintWord() : SpokenHint(at, digit), spokenMarks()});
        cell->setValue(digit);
    } else {
        say({SpokenHint(std::nullopt, 0), spokenMarks()});
    }
    CheckSolved();
    stdsudoku1->ClearMarks();
}

void TForm1::ToolButton5Click() {
    if (desktop_.confirm(QString::fromLatin1(apptext::kAskRestart)) == ConfirmResult::No)
        return;
    const TBoardState before = boardState();
    stdsudoku1->LoadPuzzle(QJ1);
    stdsudoku1->setEnabled(true);
    announcer->sayAfterBoardChange(QString::fromStdString(SpokenRestart(EnteredCount(before))));
}

void TForm1::say(const std::vector<std::string>& parts) {
    announcer->say(QString::fromStdString(JoinSpoken(parts)));
}

bool TForm1::readerSaysCell(const TCell* cell) const {
    return TAnnouncer::kReaderSaysNewNames && cell->reportsFocus();
}

std::string TForm1::spokenCell(const TCell* cell, int digit) const {
    return readerSaysCell(cell) ? std::string() : SpokenCell(digit, {cell->x, cell->y});
}

std::string TForm1::spokenMarks() const {
    return stdsudoku1->hasMarks() ? SpokenMarksCleared() : std::string();
}

void TForm1::ToolButton6Click() {
    if (desktop_.confirm(QString::fromLatin1(apptext::kAskSolution)) == ConfirmResult::No)
        return;
    if (frmda_ == nullptr)
        return;
    Tstdsudoku* board = frmda_->stdsudoku1;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            TCell* cell = board->cells[x][y];
            cell->setValue(QJ1.grid[x][y].value);
            cell->setIsfixed(true);
            cell->setFontColor(QJ1.grid[x][y].isfixed ? board->fixcolor() : board->bigcolor());
        }
    }
    frmda_->showModal();
}
