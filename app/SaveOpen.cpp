// Save and Open: the main window's commands that write the game in progress to a
// saved-board file and read one back. Here are the file dialogs, the overwrite question
// and the game's side; the file itself is written and read by SavedBoardFile.h (a save
// that fails part-way leaves an earlier one as it was). Open converts the whole file
// before it touches the game, so a bad file changes nothing. Here the chosen names
// become the bytes the system names the file by, and a failure on disk becomes the
// message of the error box.
#include "main.h"

#include "AppText.h"
#include "Desktop.h"
#include "DialogFolder.h"
#include "PlayRules.h"
#include "SavedBoard.h"
#include "SavedBoardFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// The system's message for `code`, without its trailing blanks and full stops (the
// error box adds one).
QString systemReason(int code) {
    QString reason = QString::fromLocal8Bit(std::strerror(code));
    while (!reason.isEmpty() &&
           (reason.back() == QLatin1Char(' ') || reason.back() == QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Ends the command with the player's message for a failure on disk with the file at
// `path`; nothing when it was done.
void failOn(const DiskResult& result, const QString& path) {
    if (result.done)
        return;
    QString message;
    switch (result.step) {
    case DiskStep::Open:
    case DiskStep::Read:
        message = QString::fromLatin1(apptext::kCannotOpen)
                      .arg(QDir::toNativeSeparators(path), systemReason(result.error));
        break;
    case DiskStep::Create:
        message = QString::fromLatin1(apptext::kCannotCreate)
                      .arg(QDir::toNativeSeparators(path), systemReason(result.error));
        break;
    case DiskStep::Write:
        message = QString::fromLatin1(apptext::kStreamWriteError);
        break;
    }
    throw std::runtime_error(message.toStdString());
}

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

    failOn(writeSavedBoardFile(QFile::encodeName(chosen).toStdString(),
                               EncodeSavedBoard(boardState(), CurrentLevel)),
           chosen);
}

void TForm1::ToolButton1Click() {
    const std::optional<QString> answer =
        desktop().openFileName(dialogRequest(SavesFolder, lastOpenFileName));
    if (!answer)
        return;
    const QString chosen = inStartFolder(SavesFolder, *answer);
    lastOpenFileName = chosen;
    TSavedBoardLines lines;
    failOn(readSavedBoardFile(QFile::encodeName(chosen).toStdString(), lines), chosen);
    const TSavedBoard saved = DecodeSavedBoard(lines);

    // The whole file converted: only now is the game in progress replaced.
    const std::optional<QString> levelName = apptext::savedBoardLevelName(saved.level);
    sayNewBoard(levelName, EmptyCount(OpenedBoard(saved)));
    QJ1.grid = saved.grid;
    stdsudoku1->LoadPuzzle(QJ1);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y)
            stdsudoku1->cells[x][y]->setValue(saved.shown[x][y]);
    }
    CurrentLevel = saved.level;
    beginGame(levelName);
}
