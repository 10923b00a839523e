// Save and Open: the main window's commands that write the game in progress to a
// saved-board file and read one back. Here are the file dialogs, the overwrite question
// and the game's side; the file itself is written and read by SavedBoardFile.h (a save
// that fails part-way leaves an earlier one as it was). Open converts the whole file
// before it touches the game, so a bad file changes nothing.
#include "main.h"

#include "AppText.h"
#include "Desktop.h"
#include "DialogFolder.h"
#include "SavedBoard.h"
#include "SavedBoardFile.h"

#include <QFileInfo>

#include <optional>

namespace {

FileDialogRequest dialogRequest(const QString& initialFolder, const QString& proposedName) {
    return FileDialogRequest{QString::fromLatin1(apptext::kSavedBoardFilter),
                             QString::fromLatin1(apptext::kSavedBoardSuffix), initialFolder,
                             proposedName};
}

} // namespace

void TForm1::ToolButton2Click() {
    const std::optional<QString> answer =
        desktop().saveFileName(dialogRequest(SavesFolder, lastSaveFileName));
    if (!answer)
        return;
    const QString chosen = inStartFolder(SavesFolder, *answer);
    lastSaveFileName = chosen;
    const QFileInfo target(chosen);
    if (target.exists() && !target.isDir() &&
        desktop().confirm(QString::fromLatin1(apptext::kAskOverwrite)) != ConfirmResult::Yes)
        return;

    writeSavedBoardFile(chosen, EncodeSavedBoard(boardState(), CurrentLevel));
}

void TForm1::ToolButton1Click() {
    const std::optional<QString> answer =
        desktop().openFileName(dialogRequest(SavesFolder, lastOpenFileName));
    if (!answer)
        return;
    const QString chosen = inStartFolder(SavesFolder, *answer);
    lastOpenFileName = chosen;
    const TSavedBoard saved = DecodeSavedBoard(readSavedBoardFile(chosen));

    // The whole file converted: only now is the game in progress replaced.
    QJ1.grid = saved.grid;
    stdsudoku1->LoadPuzzle(QJ1);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y)
            stdsudoku1->cells[x][y]->setValue(saved.shown[x][y]);
    }
    CurrentLevel = saved.level;
    beginGame(apptext::savedBoardLevelName(CurrentLevel));
}
