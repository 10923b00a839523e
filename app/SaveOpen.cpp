// Save and Open: the main window's commands that write the game in progress to a
// saved-board file and read one back (the format is in SavedBoard.h).
//
// Save writes through QSaveFile: the four lines go to a temporary file beside the
// chosen one, which replaces it only once everything is written, so a write that
// fails part-way leaves an earlier save exactly as it was. Open reads a bounded
// beginning of the file and converts all of it before it touches the game, so a bad
// file changes nothing.
#include "main.h"

#include "AppText.h"
#include "Dialogs.h"
#include "SavedBoard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFilter = "Zadirovo Dudoze|*.std";
const char* const kDefaultSuffix = "std";
const char* const kAskOverwrite = "This File name already exits,OK to overwrite it?";
const char* const kCannotCreate = "Cannot create file \"%1\". %2";
const char* const kCannotOpen = "Cannot open file \"%1\". %2";
const char* const kStreamWriteError = "Stream write error";

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// A system message without its trailing blanks and full stops.
QString reasonText(QString reason) {
    while (!reason.isEmpty() &&
           (reason.back() == QLatin1Char(' ') || reason.back() == QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

QString systemReason(int code) {
    return reasonText(QString::fromLocal8Bit(std::strerror(code)));
}

[[noreturn]] void failFile(const char* pattern, const QString& path, const QString& reason) {
    fail(QString::fromLatin1(pattern).arg(QDir::toNativeSeparators(path), reason));
}

FileDialogRequest dialogRequest(const QString& initialFolder, const QString& proposedName) {
    return FileDialogRequest{QString::fromLatin1(kFilter), QString::fromLatin1(kDefaultSuffix),
                             initialFolder, proposedName};
}

// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

// A device or a pipe chosen as the file is written in place, since replacing it with
// a regular file is never what the player meant. Without blocking, so that a pipe
// nobody reads cannot stall the game.
void writeInPlace(const QString& path, const std::string& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failFile(kCannotCreate, path, systemReason(errno));
    const FileDescriptor closer{fd};
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count < 0 && errno != EINTR)
            fail(QString::fromLatin1(kStreamWriteError));
    }
}

void writeSavedBoard(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // QSaveFile words two refusals in its own way; the player sees the system's.
        const QFileInfo target(path);
        const QString reason = target.isDir() ? systemReason(EISDIR)
                               : target.exists() && !target.isWritable()
                                   ? systemReason(EACCES)
                                   : reasonText(file.errorString());
        failFile(kCannotCreate, path, reason);
    }
    const auto size = static_cast<qint64>(bytes.size());
    // The flush is checked here because commit() does not notice a buffered write
    // that stopped part-way; an unfinished temporary file is discarded, never renamed.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        fail(QString::fromLatin1(kStreamWriteError));
    }
    if (!file.commit())
        fail(QString::fromLatin1(kStreamWriteError));
}

// The first lines of a file, read piece by piece and never beyond the reader's bound.
// Opened without blocking, so that a pipe with nobody writing to it cannot stall the
// game; what such a pipe holds at the moment is all that is read.
TSavedBoardLines readSavedBoard(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failFile(kCannotOpen, path, systemReason(errno));
    const FileDescriptor closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        failFile(kCannotOpen, path, systemReason(EISDIR));

    TSavedBoardReader reader;
    char piece[4096];
    for (;;) {
        const ssize_t count = ::read(fd, piece, sizeof piece);
        if (count > 0) {
            if (!reader.feed(std::string_view(piece, static_cast<std::size_t>(count))))
                break;
        } else if (count == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            failFile(kCannotOpen, path, systemReason(errno));
        }
    }
    return reader.lines();
}

} // namespace

void TForm1::ToolButton2Click() {
    const std::optional<QString> chosen =
        dialogs().saveFileName(dialogRequest(SavesFolder, lastSaveFileName));
    if (!chosen)
        return;
    lastSaveFileName = *chosen;
    const QFileInfo target(*chosen);
    if (target.exists() && !target.isDir() &&
        dialogs().confirm(QString::fromLatin1(kAskOverwrite)) != ConfirmResult::Yes)
        return;

    TShownDigits shown{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TCell* cell = stdsudoku1->cells[x][y];
            shown[x][y] = ShownDigit(cell->Caption().toStdString(), cell->value());
        }
    }
    const std::string file = EncodeSavedBoard(QJ1, shown, CurrentLevel);
    if (target.exists() && !target.isFile() && !target.isDir())
        writeInPlace(*chosen, file);
    else
        writeSavedBoard(*chosen, file);
}

void TForm1::ToolButton1Click() {
    const std::optional<QString> chosen =
        dialogs().openFileName(dialogRequest(SavesFolder, lastOpenFileName));
    if (!chosen)
        return;
    lastOpenFileName = *chosen;
    const TSavedBoard saved = DecodeSavedBoard(readSavedBoard(*chosen));

    // The whole file converted: only now is the game in progress replaced.
    QJ1.grid = saved.grid;
    stdsudoku1->LoadPuzzle(QJ1);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y)
            stdsudoku1->cells[x][y]->setValue(saved.shown[x][y]);
    }
    CurrentLevel = saved.level;
    if (const auto name = apptext::savedBoardLevelName(CurrentLevel))
        setWindowTitle(apptext::levelCaption(*name));
    HideDigitRing();
    stdsudoku1->setEnabled(true);
    for (QToolButton* button : {ToolButton2, ToolButton3, ToolButton4, ToolButton5, ToolButton6})
        button->setEnabled(true);
}
