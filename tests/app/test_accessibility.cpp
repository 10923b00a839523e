// What a screen reader finds in the game, read through Qt's accessibility layer as the
// desktop's bridge reads it: the names, roles, states, table positions and actions of
// the board, its cells, the ring, the toolbar, the status line and the solution board;
// the events that entries, marks, the selection and the ring raise; and actions that
// answer at once, before what they start opens a box.
#include "AccessibilityListener.h"
#include "AppText.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"
#include "PrintQString.h"
#include "Ufrmda.h"

#include <QAccessible>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QStringList actionsOf(QObject* object) {
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    return actions != nullptr ? actions->actionNames() : QStringList();
}

const QString kPress = QAccessibleActionInterface::pressAction();

class Accessibility : public GameFixture {
protected:
    Listener listener;

    // The known game with [2][1] filled rightly, [4][1] wrongly and marked by Check
    // Error, and the ring open on [1][1].
    void dealSampleBoard() {
        startKnownGame();
        cell(2, 1)->setValue(2);
        cell(4, 1)->setValue(9);
        form->ToolButton4->click(); // Check Error marks [4][1]
        press(cell(1, 1));          // the ring opens on [1][1]
        ASSERT_TRUE(form->ringOpen());
    }
};

struct Expected {
    const char* control; // "board", "cell X Y", "ring K", "status line" or a toolbar button
    QString name;
    QAccessible::Role role;
    QString states;  // those set among read-only, disabled, focusable, focused, invisible
    int row, column; // in the board's table; -1 for no cell
    QStringList actions;
};

QString statesOf(const QAccessible::State& s) {
    QStringList set;
    const std::pair<bool, const char*> flags[] = {{bool(s.readOnly), "read-only"},
                                                  {bool(s.disabled), "disabled"},
                                                  {bool(s.focusable), "focusable"},
                                                  {bool(s.focused), "focused"},
                                                  {bool(s.invisible), "invisible"}};
    for (const auto& [on, word] : flags)
        if (on)
            set << QString::fromLatin1(word);
    return set.join(u' ');
}

TEST_F(Accessibility, EveryControlHasItsNameRoleStatesPlaceAndActions) {
    dealSampleBoard();
    const std::map<std::string, QWidget*> toolbar = {{"Open", form->ToolButton1},
                                                     {"Save", form->ToolButton2},
                                                     {"Check Error", form->ToolButton4},
                                                     {"Show hint", form->ToolButton3},
                                                     {"Restart", form->ToolButton5},
                                                     {"Show Solution", form->ToolButton6},
                                                     {"Easy", form->bteasy},
                                                     {"Normal", form->btnormal},
                                                     {"Hard", form->bthard},
                                                     {"web site", form->ToolButton8}};
    auto controlNamed = [&](const std::string& key) -> QObject* {
        int a = 0, b = 0;
        if (key == "board")
            return form->stdsudoku1;
        if (key == "status line")
            return form->sb1;
        if (std::sscanf(key.c_str(), "cell %d %d", &a, &b) == 2)
            return cell(a, b);
        if (std::sscanf(key.c_str(), "ring %d", &a) == 1)
            return form->Circle[static_cast<std::size_t>(a)];
        return toolbar.at(key);
    };
    const QStringList cellActions{kPress, QStringLiteral("Clear")};
    const QString cellStatus = QString::fromLatin1(apptext::kCellStatus);
    const QAccessible::Role cellRole = QAccessible::Cell;
    const QAccessible::Role button = QAccessible::Button;
    const std::vector<Expected> cases = {
        {"board", "Sudoku board", QAccessible::Table, "", -1, -1, {}},
        {"cell 3 1", "3 given", cellRole, "read-only", 0, 2, {}},
        {"cell 1 1", "empty", cellRole, "focusable focused", 0, 0, cellActions},
        {"cell 2 1", "2", cellRole, "focusable", 0, 1, cellActions},
        {"cell 4 1", "9 wrong", cellRole, "focusable", 0, 3, cellActions},
        {"cell 9 9", "empty", cellRole, "focusable", 8, 8, cellActions},
        {"ring 7", "7", button, "", -1, -1, {kPress}},
        {"status line", cellStatus, QAccessible::StatusBar, "", -1, -1, {}},
        {"Open", "Open", button, "", -1, -1, {kPress}},
        {"Save", "Save Current Board", button, "", -1, -1, {kPress}},
        {"Check Error", "Check Error", button, "", -1, -1, {kPress}},
        {"Show hint", "Show hint", button, "", -1, -1, {kPress}},
        {"Restart", "Restart", button, "", -1, -1, {kPress}},
        {"Show Solution", "Show Solution", button, "", -1, -1, {kPress}},
        {"Easy", "Start new game : Easy", button, "", -1, -1, {kPress}},
        {"Normal", "Start new game : Normal", button, "", -1, -1, {kPress}},
        {"Hard", "Start new game : Hard", button, "", -1, -1, {kPress}},
        {"web site", "Velmor Games on the Web", button, "", -1, -1, {kPress}},
    };
    QAccessibleTableInterface* table = accessible(form->stdsudoku1)->tableInterface();
    ASSERT_NE(table, nullptr);
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.control);
        QObject* control = controlNamed(c.control);
        QAccessibleInterface* iface = accessible(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(statesOf(iface->state()), c.states);
        EXPECT_EQ(actionsOf(control), c.actions);
        if (c.row >= 0) {
            // The table finds the cell by row and column, and the cell knows its place.
            EXPECT_EQ(table->cellAt(c.row, c.column), iface);
            ASSERT_NE(iface->tableCellInterface(), nullptr);
            EXPECT_EQ(iface->tableCellInterface()->rowIndex(), c.row);
            EXPECT_EQ(iface->tableCellInterface()->columnIndex(), c.column);
            // The selected cell's description says where it is, counted from 1; the
            // others have none.
            EXPECT_EQ(iface->text(QAccessible::Description),
                      iface->state().focused
                          ? QStringLiteral("row %1 column %2").arg(c.row + 1).arg(c.column + 1)
                          : QString());
            EXPECT_EQ(iface->parent(), accessible(form->stdsudoku1));
            // Its place on the screen is the cell's own rectangle.
            const auto* widget = static_cast<QWidget*>(control);
            EXPECT_EQ(iface->rect(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        }
    }
    EXPECT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->columnCount(), 9);
    // The status line is text a reader can read, not only a name.
    QAccessibleTextInterface* text = accessible(form->sb1)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), cellStatus);
}

TEST_F(Accessibility, TheBoardListsItsCellsRowByRow) {
    startKnownGame();
    QAccessibleInterface* board = accessible(form->stdsudoku1);
    ASSERT_EQ(board->childCount(), 81);
    for (int index : {0, 1, 8, 9, 40, 80}) {
        const int x = index % 9 + 1;
        const int y = index / 9 + 1;
        SCOPED_TRACE(index);
        EXPECT_EQ(board->child(index)->object(), cell(x, y));
        EXPECT_EQ(board->indexOfChild(board->child(index)), index);
    }
}

// The table and its cells agree on what is selected: the game's selection is the focus,
// so no cell is selected in the table's sense, by either of them, nor in its states.
TEST_F(Accessibility, TheTableAndItsCellsAgreeThatNoCellIsSelected) {
    startKnownGame();
    moveTo(cell(2, 1));
    ASSERT_EQ(selection(), (TCellPos{2, 1}));
    QAccessibleTableInterface* table = accessible(form->stdsudoku1)->tableInterface();
    EXPECT_EQ(table->selectedCellCount(), 0);
    EXPECT_TRUE(table->selectedCells().isEmpty());
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            QAccessibleInterface* iface = accessible(cell(x, y));
            EXPECT_FALSE(iface->tableCellInterface()->isSelected()) << x << "," << y;
            EXPECT_FALSE(iface->state().selected) << x << "," << y;
        }
    EXPECT_TRUE(accessible(cell(2, 1))->state().focused);
}

TEST_F(Accessibility, AGivenIsReadOnlyNotDisabledAndAnEmptyBoardIsDisabled) {
    // Before any game the board takes no input: every cell is disabled and offers nothing.
    QAccessibleInterface* before = accessible(cell(3, 1));
    EXPECT_TRUE(before->state().disabled);
    EXPECT_FALSE(before->state().readOnly);
    EXPECT_TRUE(actionsOf(cell(3, 1)).isEmpty());
    // A dealt given says so and is read-only, without being dimmed.
    startKnownGame();
    EXPECT_EQ(before->text(QAccessible::Name), "3 given");
    EXPECT_FALSE(before->state().disabled);
    EXPECT_TRUE(before->state().readOnly);
}

TEST_F(Accessibility, ChangesRaiseTheirEvents) {
    startKnownGame();
    TCell* target = cell(1, 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        QObject* object;
        QAccessible::Event event;
        std::function<bool(QAccessible::State)> changed = {}; // for a state change
    };
    auto focusedChanged = [](QAccessible::State s) { return bool(s.focused); };
    auto lockChanged = [](QAccessible::State s) { return bool(s.readOnly); };
    const std::vector<Step> steps = {
        {"selection by the pointer", [&] { moveTo(target); }, target, QAccessible::Focus},
        {"typed entry", [&] { type('5'); }, target, QAccessible::NameChanged},
        {"Check Error's mark", [&] { form->ToolButton4->click(); }, target,
         QAccessible::NameChanged},
        {"the mark cleared by an entry", [&] { type('1'); }, target, QAccessible::NameChanged},
        {"the selection left", [&] { moveTo(form->ToolBar1, QPoint(480, 30)); }, target,
         QAccessible::StateChanged, focusedChanged},
        {"emptying by a right press", [&] { press(target, Qt::RightButton); }, target,
         QAccessible::NameChanged},
        {"a hint", [&] { form->ToolButton3->click(); }, target, QAccessible::NameChanged},
        {"the ring opens", [&] { press(cell(2, 1)); }, form->Circle[4], QAccessible::ObjectShow},

        {"the ring closes", [&] { press(form->Circle[4]); }, form->Circle[4],
         QAccessible::ObjectHide},
        {"the ring's digits join the panel", [&] { press(cell(2, 1)); }, form->Circle[4],
         QAccessible::ObjectCreated},
        {"the ring's digits leave the panel", [&] { press(cell(2, 1)); }, form->Circle[4],
         QAccessible::ObjectDestroyed},
        {"the lock of a new game", [&] { form->loadGameForTesting(TQJ(), 0); }, cell(3, 1),
         QAccessible::StateChanged, lockChanged},
        {"the status line", [&] { moveTo(form->ToolButton1); }, form->sb1,
         QAccessible::TextUpdated},
        {"the caption of a new game", [&] { form->btnormal->click(); }, form,
         QAccessible::NameChanged},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        listener.clear();
        step.act();
        EXPECT_TRUE(listener.raised(step.object, step.event, step.changed));
    }
}

TEST_F(Accessibility, NothingIsRaisedWhereNothingChanged) {
    startKnownGame();
    moveTo(cell(1, 1));
    type('5');
    listener.clear();
    form->stdsudoku1->ClearMarks(); // every cell is already white
    for (const Heard& h : Listener::heard())
        EXPECT_NE(h.type, QAccessible::NameChanged) << h.object->objectName().toStdString();
}

TEST_F(Accessibility, ACellsActionsDoWhatTheMouseDoesAfterTheyAnswer) {
    startKnownGame();
    TCell* target = cell(1, 1);
    doAccessibleAction(target, kPress);
    EXPECT_FALSE(form->ringOpen()); // the call has returned before anything happened
    settle();
    ASSERT_TRUE(form->ringOpen());
    EXPECT_EQ(selection(), (TCellPos{1, 1}));
    EXPECT_TRUE(listener.raised(target, QAccessible::Focus));
    EXPECT_TRUE(accessible(target)->state().focused);
    // The ring lies around the cell, and its digit's action enters the digit.
    EXPECT_TRUE(form->Circle[1]->geometry().intersects(
        QRect(form->stdsudoku1->mapTo(form->Panel1, target->pos()), target->size())
            .adjusted(-40, -40, 40, 40)));
    doAccessibleAction(form->Circle[6], kPress);
    settle();
    EXPECT_EQ(target->Caption(), "6");
    EXPECT_FALSE(form->ringOpen());
    // A typed digit goes to the cell the action selected, as after a click.
    type('4');
    EXPECT_EQ(target->Caption(), "4");
    // Clear does what a right press does.
    doAccessibleAction(target, QStringLiteral("Clear"));
    EXPECT_EQ(target->Caption(), "4");
    settle();
    EXPECT_EQ(target->Caption(), "");
    // A given offers nothing and ignores a press.
    doAccessibleAction(cell(3, 1), kPress);
    settle();
    EXPECT_FALSE(form->ringOpen());
}

TEST_F(Accessibility, BoxOpeningActionsAnswerBeforeTheBox) {
    startKnownGame();
    // Check Error on a board without errors: the notice comes after the reply.
    doAccessibleAction(form->ToolButton4, kPress);
    EXPECT_TRUE(desktop.notices.isEmpty());
    settle();
    EXPECT_EQ(desktop.notices, QStringList{"Sudoku is OK so far.."});
    // The last digit through the ring: "Puzzle solved" after the reply.
    fillAllBut(1, 1);
    doAccessibleAction(cell(1, 1), kPress);
    settle();
    doAccessibleAction(form->Circle[1], kPress);
    EXPECT_EQ(desktop.notices.size(), 1);
    settle();
    EXPECT_EQ(desktop.notices.constLast(), "Puzzle solved");
    // Restart's question, Open and Save: asked only after the reply.
    for (QToolButton* button : {form->ToolButton5, form->ToolButton1, form->ToolButton2}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        const qsizetype asked = desktop.confirms.size() + desktop.openRequests.size() +
                                static_cast<qsizetype>(desktop.saveRequests.size());
        doAccessibleAction(button, kPress);
        EXPECT_EQ(desktop.confirms.size() + desktop.openRequests.size() +
                      static_cast<qsizetype>(desktop.saveRequests.size()),
                  asked);
        settle();
        EXPECT_EQ(desktop.confirms.size() + desktop.openRequests.size() +
                      static_cast<qsizetype>(desktop.saveRequests.size()),
                  asked + 1);
    }
    // A disabled button offers nothing and does nothing.
    form->ToolButton4->setEnabled(false);
    EXPECT_TRUE(actionsOf(form->ToolButton4).isEmpty());
    doAccessibleAction(form->ToolButton4, kPress);
    settle();
    EXPECT_EQ(desktop.notices.size(), 2);
}

TEST_F(Accessibility, ThePointersReviewFindsTheRingDigitAboveTheCell) {
    startKnownGame();
    press(cell(4, 5));
    ASSERT_TRUE(form->ringOpen());
    TCircle* digit = form->Circle[1]; // straight above the cell, over the cell above it
    const QPoint onDisc = digit->mapToGlobal(digit->rect().center());
    const QPoint offDisc = digit->mapToGlobal(QPoint(0, 0)); // a corner outside the disc
    // Walk down from the window as the bridge does.
    auto deepest = [&](QPoint at) {
        QAccessibleInterface* iface = accessible(form);
        while (QAccessibleInterface* child = iface->childAt(at.x(), at.y()))
            iface = child;
        return iface->object();
    };
    EXPECT_EQ(deepest(onDisc), digit);
    // A reader that takes the first child whose rectangle holds the point, as Orca's
    // mouse review does, meets the digit before the board: children go top down.
    QAccessibleInterface* panel = accessible(form->Panel1);
    int firstHolding = -1;
    for (int i = 0; i < panel->childCount() && firstHolding < 0; ++i)
        if (panel->child(i)->rect().contains(onDisc))
            firstHolding = i;
    ASSERT_GE(firstHolding, 0);
    EXPECT_EQ(panel->child(firstHolding)->object(), digit);
    EXPECT_EQ(panel->indexOfChild(panel->child(firstHolding)), firstHolding);
    EXPECT_EQ(deepest(offDisc), cell(4, 4));
    EXPECT_EQ(deepest(cell(7, 7)->mapToGlobal(QPoint(10, 10))), cell(7, 7));
    // Closed, the ring is no longer found there, nor among the panel's children.
    press(digit);
    EXPECT_EQ(deepest(onDisc), cell(4, 4));
    EXPECT_EQ(panel->indexOfChild(accessible(digit)), -1);
}

TEST_F(Accessibility, TheSolutionBoardIsATableOfReadOnlyCells) {
    startKnownGame();
    Tfrmda* frmda = windows->frmda.get();
    desktop.confirmAnswers.push_back(ConfirmResult::Yes);
    const ModalSafetyNet net;
    QString name, given;
    bool readOnly = false;
    QStringList actions{"unread"};
    QTimer::singleShot(0, [&] {
        QAccessibleInterface* board = accessible(frmda->stdsudoku1);
        name = board->text(QAccessible::Name);
        QAccessibleInterface* first = board->tableInterface()->cellAt(0, 0);
        given = board->tableInterface()->cellAt(0, 2)->text(QAccessible::Name);
        readOnly = first->state().readOnly && !first->state().disabled;
        actions = actionsOf(first->object());
        frmda->BitBtn1->click();
    });
    form->ToolButton6->click();
    EXPECT_EQ(name, "Solution board");
    EXPECT_EQ(given, "3");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(actions.isEmpty());
}

} // namespace
