// TForm1's window commands: new game, the menu's level items, Quit, the web site, the
// status line and showing or hiding the digit ring.
#include "main.h"

#include "Announcements.h"
#include "AppText.h"
#include "BankWindow.h"
#include "Desktop.h"
#include "PlayRules.h"
#include "Ufrmtk.h"

#include <QToolButton>

void TForm1::bteasyClick(QToolButton* sender) {
    CurrentLevel = sender->property("Tag").toInt();
    if (frmtk_ != nullptr)
        LoadRandomPuzzle(QJ1, CurrentLevel, frmtk_->bank());
    else
        LoadRandomPuzzle(QJ1, CurrentLevel);
    const std::optional<QString> levelName = apptext::newGameLevelName(CurrentLevel);
    sayNewBoard(levelName, EmptyCount(DealtBoard(QJ1)));
    stdsudoku1->LoadPuzzle(QJ1);
    beginGame(levelName);
}

void TForm1::sayNewBoard(const std::optional<QString>& levelName, int emptyCells) {
    // A screen reader that says a window's new name by itself says the new caption; the
    // level is told where it does not, or where the caption stays as it was.
    const bool captionSaid = TAnnouncer::kReaderSaysNewNames && levelName &&
                             apptext::levelCaption(*levelName) != windowTitle();
    announcer->sayAfterBoardChange(QString::fromStdString(SpokenNewBoard(
        levelName && !captionSaid ? std::optional(levelName->toStdString()) : std::nullopt,
        emptyCells)));
}

void TForm1::beginGame(const std::optional<QString>& levelName) {
    if (levelName)
        setWindowTitle(apptext::levelCaption(*levelName));
    HideDigitRing();
    // With the ring gone, a selection is only kept where its frame shows it: typed
    // digits must never reach a cell the player cannot see is selected.
    if (SelectedX >= 1 &&
        stdsudoku1->cells[SelectedX][SelectedY]->BorderStyle() == TBorderStyle::bsNone) {
        select(0, 0);
    }
    stdsudoku1->setEnabled(true);
    for (QToolButton* button : gameButtons())
        button->setEnabled(true);
}

TForm1::GameState TForm1::gameState() const {
    return {boardState(), CurrentLevel, {SelectedX, SelectedY}};
}

void TForm1::loadGameForTesting(const TQJ& grid, int level) {
    QJ1 = grid;
    CurrentLevel = level;
    stdsudoku1->LoadPuzzle(QJ1);
}

void TForm1::Easy1Click() {
    bteasy->click();
}
void TForm1::Standard1Click() {
    btnormal->click();
}
void TForm1::Hard1Click() {
    bthard->click();
}

void TForm1::Quit1Click() {
    if (desktop_.confirm(QString::fromLatin1(apptext::kAskQuit)) == ConfirmResult::Yes)
        close();
}

void TForm1::ToolButton8Click() {
    desktop_.openUrl(QString::fromLatin1(apptext::kWebSiteAddress));
}

void TForm1::ShowStatus(const QString& text) {
    sb1->setColor(kStatusColor);
    sb1->setPanelText(text);
}

void TForm1::BitBtn1MouseMove(QToolButton* sender) {
    ShowStatus(sender->toolTip());
}

void TForm1::Panel4MouseMove() {
    sb1->setColor(clBtnFace());
    sb1->setPanelText(QString());
}

void TForm1::ShowDigitRing() {
    for (int k = 1; k <= 9; ++k)
        Circle[static_cast<std::size_t>(k)]->show();
}

void TForm1::HideDigitRing() {
    for (int k = 1; k <= 9; ++k)
        Circle[static_cast<std::size_t>(k)]->hide();
}
