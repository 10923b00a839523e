// Save and Open through the main window, with real files in a temporary folder: round
// trips, the file before any game, level names, givens and shown digits from the file,
// the overwrite question, what the dialogs are asked, and failures shown in the error
// box that leave the game in progress as it was. The file itself, its errors and how it
// is replaced or written in place are tested in test_saved_board_file.cpp.
#include "DataFolder.h"
#include "GameFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// One character per cell, all zeros: a board line with no given and no shown digit, also used as
// the base that single positions are changed in.
const QString kZeros(81, QLatin1Char('0'));
// The overwrite question exactly as the confirm box receives it; desktop.confirms is compared with
// it character for character.
const QString kAskOverwrite = QStringLiteral("This File name already exits,OK to overwrite it?");

// The known game's solution and givens as lines 1 and 2.
QString knownLine(bool givens) {
    // Row x is the outer loop and column y the inner one, so position p stands for cell
    // [p/9+1][p%9+1]. For example, p=9 is [2][1]. With givens set, each character is 1 or 0;
    // otherwise it is the solution digit.
    QString line;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            line += QString::number(givens ? (knownGiven(x, y) ? 1 : 0) : knownSolution(x, y));
    return line;
}

// Each line is followed by `end`, CRLF unless given. Three 81-character lines and a one-digit
// level make 3*83+3 = 252 bytes, the size the overwrite test expects.
QByteArray fileOf(const QString& l1, const QString& l2, const QString& l3, const QString& l4,
                  const char* end = "\r\n") {
    return (l1 + end + l2 + end + l3 + end + l4 + end).toLatin1();
}

} // namespace

// Save and Open take their dialog answers from the desktop queues, so each helper queues the
// answers first and only then starts the window's action, which consumes them.
class SaveOpen : public GameFixture {
protected:
    // Created with the fixture, so each test gets its own empty folder;
    // FailedSaveShowsTheErrorAndChangesNothing checks that it is still empty at the end.
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }
    // The ASSERT inside this void helper only leaves the helper when the file cannot be created;
    // gtest still records the failure and the test goes on.
    static void writeFile(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray readFile(const QString& file) {
        QFile in(file);
        // A file that cannot be read gives "<missing>", never empty bytes, so a missing file
        // cannot pass for an empty one in a comparison.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    // The overwrite reply is queued only when given; callers pass one just where the name already
    // exists, as in the second save of the dialogs test.
    void save(const QString& file, std::optional<ConfirmResult> answer = std::nullopt) {
        desktop.saveAnswers.push_back(file);
        if (answer)
            desktop.confirmAnswers.push_back(*answer);
        form->ToolButton2Click();
    }
    // Open as the player starts it, through the Tools menu, so that an error reaches
    // the error box.
    void open(const QString& file) {
        desktop.openAnswers.push_back(file);
        form->Open1->trigger();
    }

    // The known game with [1][1] filled correctly, [2][1] wrongly and marked red.
    void playKnownGame() {
        startKnownGame();
        // [1][1] gets its solution digit and [2][1] gets a 7 with a red mark, so a snapshot covers
        // a right entry, a wrong entry and a colour.
        cell(1, 1)->setValue(knownSolution(1, 1));
        cell(2, 1)->setValue(7);
        cell(2, 1)->setColor(clRed);
    }

    // Everything Open may change, as text, so that a difference shows where it lies.
    std::string state() const {
        const TForm1::GameState game = form->gameState();
        std::string text = "level " + std::to_string(game.level) + ", caption " +
                           form->windowTitle().toStdString() + ", ring " +
                           (form->ringOpen() ? "open" : "closed") + ", board " +
                           (form->stdsudoku1->isEnabled() ? "on" : "off") + ", buttons";
        for (const QToolButton* b : {form->ToolButton2, form->ToolButton3, form->ToolButton4,
                                     form->ToolButton5, form->ToolButton6})
            text += b->isEnabled() ? " on" : " off";
        // One line per cell, holding the game grid's value and given flag beside the cell widget's
        // caption, value, given flag, enabled state and colour. A failing comparison then names
        // the cell and the side that differs.
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y) {
                const TNode& node = game.board.grid[x][y];
                const TCell* c = cell(x, y);
                text += "\n[" + std::to_string(x) + "][" + std::to_string(y) + "] grid " +
                        std::to_string(node.value) + (node.isfixed ? "G" : "-") + " cell '" +
                        c->Caption().toStdString() + "' " + std::to_string(c->value()) +
                        (c->isfixed() ? "G" : "-") + (c->isEnabled() ? "e" : "d") + " " +
                        std::to_string(c->Color());
            }
        return text;
    }
};

TEST_F(SaveOpen, RoundTripOfAGameInProgress) {
    using LevelButton = QToolButton* TForm1::*;
    // The expected caption is the saved-board name: level 2 opens as "Hard", although a new game
    // at level 2 is captioned "Normal" (see LevelNames).
    const struct {
        LevelButton button;
        int level;
        const char* caption;
    } cases[] = {
        {&TForm1::bteasy, 0, "Velmor 1.0 - Easy"},
        {&TForm1::btnormal, 2, "Velmor 1.0 - Hard"},
        {&TForm1::bthard, 4, "Velmor 1.0 - Extreme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        (form->*c.button)->click();
        // Replaces the dealt game with the known grid at this case's level, so the file's content
        // can be written out in advance.
        form->loadGameForTesting(knownGrid(), c.level);
        cell(1, 1)->setValue(knownSolution(1, 1));
        cell(2, 1)->setValue(7); // wrong, and marked
        cell(2, 1)->setColor(clRed);
        const std::string played = state();

        // A fresh name per level, for example "0.std", so no overwrite question is asked and none
        // needs an answer.
        const QString file = path(QString::number(c.level) + QStringLiteral(".std"));
        save(file);
        EXPECT_EQ(state(), played); // saving changes nothing in the game
        QString shown = knownLine(false);
        for (int p = 0; p < 81; ++p)
            if (!knownGiven(p / 9 + 1, p % 9 + 1))
                shown[p] = QLatin1Char('0');
        shown[0] = QLatin1Char('1');
        shown[9] = QLatin1Char('7');
        EXPECT_EQ(readFile(file),
                  fileOf(knownLine(false), knownLine(true), shown, QString::number(c.level)));

        // A different game with the ring open, so Open has to replace the board and close the
        // ring.
        form->bthard->click(); // another game, ring open
        form->ShowDigitRing();
        open(file);
        EXPECT_TRUE(desktop.errors.isEmpty())
            << desktop.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form->gameState().level, c.level);
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_FALSE(form->ringOpen());
        // The mark does not survive the file: [2][1] comes back white, keeps its wrong 7 and stays
        // editable.
        EXPECT_EQ(cell(2, 1)->Color(), clWhite);
        EXPECT_EQ(cell(2, 1)->Caption(), QStringLiteral("7"));
        EXPECT_FALSE(cell(2, 1)->isfixed());
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y) {
                EXPECT_EQ(form->gameState().board.grid[x][y].value, knownSolution(x, y));
                EXPECT_EQ(form->gameState().board.grid[x][y].isfixed, knownGiven(x, y));
                EXPECT_EQ(cell(x, y)->isfixed(), knownGiven(x, y));
                EXPECT_EQ(cell(x, y)->isEnabled(), !knownGiven(x, y));
            }
        // Saving the opened game writes the same file again.
        const QString again = path(QStringLiteral("again.std"));
        // Removed so that the second and third cases do not meet the file of the earlier case and
        // get an overwrite question with no answer queued.
        QFile::remove(again);
        save(again);
        EXPECT_EQ(readFile(again), readFile(file));
    }
}

// Before any game, Save writes three zero lines and level 0. Opening that file yields an empty
// board, enabled like a dealt game, captioned by level 0.
TEST_F(SaveOpen, FileBeforeAnyGameOpensAsAnEmptyEnabledBoard) {
    const QString file = path(QStringLiteral("empty.std"));
    desktop.saveAnswers.push_back(file);
    form->Save1->trigger(); // the menu item works before any game
    EXPECT_EQ(readFile(file), fileOf(kZeros, kZeros, kZeros, QStringLiteral("0")));

    open(file);
    EXPECT_TRUE(desktop.errors.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmor 1.0 - Easy"));
    EXPECT_TRUE(form->stdsudoku1->isEnabled());
    for (const QToolButton* b : {form->ToolButton2, form->ToolButton3, form->ToolButton4,
                                 form->ToolButton5, form->ToolButton6})
        EXPECT_TRUE(b->isEnabled());
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            EXPECT_TRUE(cell(x, y)->Caption().isEmpty());
            EXPECT_TRUE(cell(x, y)->isEnabled());
        }
}

TEST_F(SaveOpen, LevelsWithoutANameKeepTheCaption) {
    // Levels 7 and -1 have no saved-board name, so the caption stays "Velmor 1.0" from before any
    // game. The level itself is still taken as read.
    for (const int level : {7, -1}) {
        SCOPED_TRACE(level);
        // The same name is rewritten for each level; Open asks no question about it.
        const QString file = path(QStringLiteral("level.std"));
        writeFile(file, fileOf(knownLine(false), knownLine(true), kZeros, QString::number(level)));
        open(file); // before any game: caption "Velmor 1.0", board and buttons off
        EXPECT_TRUE(desktop.errors.isEmpty());
        EXPECT_EQ(form->gameState().level, level);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmor 1.0"));
        EXPECT_TRUE(form->stdsudoku1->isEnabled());
        EXPECT_TRUE(form->ToolButton2->isEnabled());
        EXPECT_TRUE(form->ToolButton6->isEnabled());
    }
}

TEST_F(SaveOpen, GivenFlagsAndShownDigitsComeFromTheFile) {
    QString givens = kZeros;
    givens[0] = QLatin1Char('2'); // [1][1]
    givens[1] = QLatin1Char('x'); // [1][2]
    givens[2] = QLatin1Char('1'); // [1][3]
    QString shown = kZeros;
    shown[1] = QLatin1Char('9'); // a given showing another digit than its solution
    shown[3] = QLatin1Char('4'); // [1][4], not a given, filled
    const QString file = path(QStringLiteral("givens.std"));
    writeFile(file, fileOf(knownLine(false), givens, shown, QStringLiteral("1")));
    open(file);
    ASSERT_TRUE(desktop.errors.isEmpty());
    const struct {
        int y;
        bool given;
        const char* caption;
    } cases[] = {{1, true, ""}, {2, true, "9"}, {3, true, ""}, {4, false, "4"}, {5, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(form->gameState().board.grid[1][c.y].isfixed, c.given);
        EXPECT_EQ(cell(1, c.y)->isfixed(), c.given);
        EXPECT_EQ(cell(1, c.y)->isEnabled(), !c.given); // givens stay locked
        EXPECT_EQ(cell(1, c.y)->Caption(), QString::fromLatin1(c.caption));
    }
    // Level 1 has a saved-board name, "Standard", although no new-game button deals it.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmor 1.0 - Standard"));
}

TEST_F(SaveOpen, FailedOpenChangesNothing) {
    // A valid file as text; the "three lines" case cuts its first three lines from it.
    const QString good =
        QString::fromLatin1(fileOf(knownLine(false), knownLine(true), kZeros, QStringLiteral("2")));
    QString badLine3 = kZeros;
    badLine3[80] = QLatin1Char('?'); // the very last cell
    QString badLine1 = knownLine(false);
    // Position 49 is cell [6][5] (49/9 = 5, 49%9 = 4).
    badLine1[49] = QLatin1Char('a');
    const QString missing = path(QStringLiteral("missing.std"));
    // Text from the file and the file's name, shown as they are, never as markup.
    const QString markupLevel =
        QStringLiteral("<font color=#00ff00>7</font><a href=\"http://x.invalid/\">fix it here</a>");
    const QString markupName = path(QStringLiteral("<b>x</b>.std"));

    const struct {
        const char* name;
        QString file;
        QByteArray bytes; // written to `file` unless empty
        QString error;    // as the error box shows it; empty: any one error
    } cases[] = {
        {"bad character in line 1", path(QStringLiteral("l1.std")),
         fileOf(badLine1, knownLine(true), kZeros, QStringLiteral("2")),
         QStringLiteral("'a' is not a valid integer value.")},
        {"bad last character in line 3", path(QStringLiteral("l3.std")),
         fileOf(knownLine(false), knownLine(true), badLine3, QStringLiteral("2")),
         QStringLiteral("'?' is not a valid integer value.")},
        {"trailing blank in line 4", path(QStringLiteral("l4.std")),
         fileOf(knownLine(false), knownLine(true), kZeros, QStringLiteral("2 ")),
         QStringLiteral("'2 ' is not a valid integer value.")},
        {"three lines", path(QStringLiteral("three.std")), good.left(3 * 83).toLatin1(),
         QStringLiteral("'' is not a valid integer value.")},
        {"missing file",
         missing,
         {},
         QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(missing)},
        {"markup in line 4", path(QStringLiteral("markup.std")),
         fileOf(knownLine(false), knownLine(true), kZeros, markupLevel),
         "'" + markupLevel + "' is not a valid integer value."},
        {"missing file named with markup",
         markupName,
         {},
         QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(markupName)},
        {"endless noise", QStringLiteral("/dev/urandom"), {}, {}},
    };
    // Every case runs twice: before any game, then in the one played game with its ring open. The
    // game is set up once, before the inner loop, so all in-game cases share it.
    for (const bool inGame : {false, true}) {
        if (inGame) {
            playKnownGame();
            form->ShowDigitRing();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inGame ? " in a game" : " before any game"));
            // The missing-file cases write nothing, so their file stays absent; /dev/urandom is
            // read as it is.
            if (!c.bytes.isEmpty())
                writeFile(c.file, c.bytes);
            const std::string before = state();
            // Cleared per case so that exactly one error from this Open is counted.
            desktop.errors.clear();
            open(c.file);
            // ASSERT: when the count is off, the test stops at that case instead of comparing
            // messages that are not there.
            ASSERT_EQ(desktop.errors.size(), 1);
            if (!c.error.isEmpty()) {
                EXPECT_EQ(desktop.errors.front(), c.error);
            }
            EXPECT_EQ(state(), before);
        }
    }
}

TEST_F(SaveOpen, OverwriteQuestionOnlyYesReplaces) {
    playKnownGame();
    const QString file = path(QStringLiteral("old.std"));
    // 17 bytes. Compared with the 252 of a saved game, the size alone shows whether the file was
    // replaced.
    const QByteArray old("an earlier save\r\n");
    const struct {
        ConfirmResult answer;
        bool replaced;
    } cases[] = {
        {ConfirmResult::No, false}, {ConfirmResult::Closed, false}, {ConfirmResult::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeFile(file, old);
        desktop.confirms.clear();
        // After the question, exactly one more save dialog has been shown: the answer does not
        // reopen the dialog.
        const std::size_t dialogsShown = desktop.saveRequests.size();
        save(file, c.answer);
        EXPECT_EQ(desktop.saveRequests.size(), dialogsShown + 1); // not shown again
        EXPECT_EQ(desktop.confirms, QStringList{kAskOverwrite});
        EXPECT_EQ(readFile(file).size(), c.replaced ? 252 : old.size());
    }
    // A new name is written without a question.
    desktop.confirms.clear();
    save(path(QStringLiteral("new.std")));
    EXPECT_TRUE(desktop.confirms.isEmpty());
    EXPECT_EQ(readFile(path(QStringLiteral("new.std"))).size(), 252);
}

TEST_F(SaveOpen, DialogsStartInTheSavesFolderAndProposeTheLastName) {
    playKnownGame();
    const QString first = path(QStringLiteral("first.std"));
    save(first);
    // Same name again: this save asks, and it is the only question the test expects.
    save(first, ConfirmResult::Yes);          // the second save of the same name asks
    // An empty answer is a cancel. The dialog is still shown, and counted, but nothing is asked
    // and nothing is written.
    desktop.saveAnswers.push_back(QString()); // cancelled: nothing asked, nothing written
    form->ToolButton2Click();
    desktop.openAnswers.push_back(QString());
    form->ToolButton1Click();

    // Three save dialogs, counting the cancelled one, and one open dialog.
    ASSERT_EQ(desktop.saveRequests.size(), 3u);
    ASSERT_EQ(desktop.openRequests.size(), 1u);
    // The first save and the open share filter, suffix and starting folder. The folder is the one
    // datafolder::savesFolder gives for the desktop's data home, and it exists.
    for (const FileDialogRequest& r : {desktop.saveRequests[0], desktop.openRequests[0]}) {
        EXPECT_EQ(r.filter, QStringLiteral("Zadirovo Dudoze|*.std"));
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("std"));
        EXPECT_EQ(r.initialFolder, QFile::decodeName(QByteArray::fromStdString(
                                       datafolder::savesFolder(desktop.dataHome().toStdString()))));
        EXPECT_TRUE(QDir(r.initialFolder).exists());
    }
    // Each save dialog after the first proposes the last name saved, even after a cancel. The open
    // dialog keeps its own name, which is empty here.
    EXPECT_TRUE(desktop.saveRequests[0].proposedName.isEmpty());
    EXPECT_EQ(desktop.saveRequests[1].proposedName, first);
    EXPECT_EQ(desktop.saveRequests[2].proposedName, first);
    EXPECT_TRUE(desktop.openRequests[0].proposedName.isEmpty()); // each dialog its own
    EXPECT_EQ(desktop.confirms, QStringList{kAskOverwrite});
}

TEST_F(SaveOpen, FailedSaveShowsTheErrorAndChangesNothing) {
    playKnownGame();
    form->ShowDigitRing();
    const std::string before = state();
    // The subfolder "nowhere" does not exist, so the file cannot be created.
    const QString noFolder = path(QStringLiteral("nowhere/game.std"));
    const struct {
        const char* name;
        QString file;
        QString error; // as the error box shows it
    } cases[] = {
        {"parent missing", noFolder,
         QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(noFolder)},
        {"a device that is always full", QStringLiteral("/dev/full"),
         QStringLiteral("Stream write error.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.errors.clear();
        desktop.saveAnswers.push_back(c.file);
        // /dev/full already exists, so Save asks to overwrite; the Yes lets the write go ahead.
        // The queue is cleared afterwards because the other case asks nothing and would leave its
        // answer for the next one.
        desktop.confirmAnswers.push_back(ConfirmResult::Yes); // /dev/full exists
        form->Save1->trigger();
        desktop.confirmAnswers.clear();
        EXPECT_EQ(desktop.errors, QStringList{c.error});
        EXPECT_EQ(state(), before);
    }
    // Neither failure leaves anything behind in the temporary folder, not even a hidden or partial
    // file.
    EXPECT_TRUE(
        QDir(folder.path())
            .isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}
