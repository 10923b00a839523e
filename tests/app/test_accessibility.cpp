// What a screen reader finds in the game, read through Qt's accessibility layer as the
// desktop's bridge reads it: the names, roles, states, table positions and actions of
// the board, its cells, the ring, the toolbar, the status line and the solution board;
// the events that entries, marks, the selection and the ring raise; and actions that
// answer at once, before what they start opens a box.
#include "AppText.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"
#include "PrintQString.h"
#include "Ufrmda.h"

#include <QAccessible>
#include <QPushButton>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace {

// One event as the bridge would receive it.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed; // for StateChanged
};

// Stands where the desktop's bridge stands for one test: turns the platform's
// accessibility on, as a screen reader's arrival does, and keeps every event raised
// meanwhile instead of sending it on.
class Listener {
public:
    Listener() {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(&record);
        platform()->setActive(true);
    }
    ~Listener() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    static std::vector<Heard>& heard() {
        static std::vector<Heard> events;
        return events;
    }
    void clear() { heard().clear(); }
    // Whether `object` raised an event of `type` (with `state` among the changed states,
    // for a state change).
    bool raised(QObject* object, QAccessible::Event type,
                std::function<bool(QAccessible::State)> state = {}) const {
        for (const Heard& h : heard())
            if (h.object == object && h.type == type && (!state || state(h.changed)))
                return true;
        return false;
    }

private:
    static void record(QAccessibleEvent* event) {
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        heard().push_back({event->object(), event->type(), changed});
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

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
    void doAction(QObject* object, const QString& action) {
        accessible(object)->actionInterface()->doAction(action);
    }
};

struct Expected {
    const char* what;
    std::function<QObject*(TForm1*)> control;
    QString name;
    QAccessible::Role role;
    bool readOnly, disabled, focusable, focused, invisible;
    int row, column; // in the board's table; -1 for no cell
    QStringList actions;
};

TEST_F(Accessibility, EveryControlHasItsNameRoleStatesPlaceAndActions) {
    dealSampleBoard();
    auto cellAt = [](int x, int y) {
        return [x, y](TForm1* f) -> QObject* { return f->stdsudoku1->cells[x][y]; };
    };
    const QStringList cellActions{kPress, QStringLiteral("Clear")};
    const QString cellStatus = QString::fromLatin1(apptext::kCellStatus);
    const std::vector<Expected> cases = {
        {"board", [](TForm1* f) { return f->stdsudoku1; }, "Sudoku board", QAccessible::Table,
         false, false, false, false, false, -1, -1, {}},
        {"given", cellAt(3, 1), "3 given, row 1 column 3", QAccessible::Cell, true, false, false,
         false, false, 0, 2, {}},
        {"empty, selected", cellAt(1, 1), "empty, row 1 column 1", QAccessible::Cell, false,
         false, true, true, false, 0, 0, cellActions},
        {"filled", cellAt(2, 1), "2, row 1 column 2", QAccessible::Cell, false, false, true,
         false, false, 0, 1, cellActions},
        {"marked", cellAt(4, 1), "9 wrong, row 1 column 4", QAccessible::Cell, false, false, true,
         false, false, 0, 3, cellActions},
        {"last cell", cellAt(9, 9), "empty, row 9 column 9", QAccessible::Cell, false, false,
         true, false, false, 8, 8, cellActions},
        {"ring digit", [](TForm1* f) { return f->Circle[7]; }, "7", QAccessible::Button, false,
         false, false, false, false, -1, -1, {kPress}},
        {"status line", [](TForm1* f) { return f->sb1; }, cellStatus, QAccessible::StatusBar,
         false, false, false, false, false, -1, -1, {}},
        {"Open", [](TForm1* f) { return f->ToolButton1; }, "Open", QAccessible::Button, false,
         false, false, false, false, -1, -1, {kPress}},
        {"Save", [](TForm1* f) { return f->ToolButton2; }, "Save Current Board",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"Check Error", [](TForm1* f) { return f->ToolButton4; }, "Check Error",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"Show hint", [](TForm1* f) { return f->ToolButton3; }, "Show hint", QAccessible::Button,
         false, false, false, false, false, -1, -1, {kPress}},
        {"Restart", [](TForm1* f) { return f->ToolButton5; }, "Restart", QAccessible::Button,
         false, false, false, false, false, -1, -1, {kPress}},
        {"Show Solution", [](TForm1* f) { return f->ToolButton6; }, "Show Solution",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"Easy", [](TForm1* f) { return f->bteasy; }, "Start new game : Easy",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"Normal", [](TForm1* f) { return f->btnormal; }, "Start new game : Normal",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"Hard", [](TForm1* f) { return f->bthard; }, "Start new game : Hard",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
        {"web site", [](TForm1* f) { return f->ToolButton8; }, "Velmor Games on the Web",
         QAccessible::Button, false, false, false, false, false, -1, -1, {kPress}},
    };
    QAccessibleTableInterface* table = accessible(form->stdsudoku1)->tableInterface();
    ASSERT_NE(table, nullptr);
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        QObject* control = c.control(form);
        QAccessibleInterface* iface = accessible(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
        EXPECT_EQ(iface->role(), c.role);
        const QAccessible::State state = iface->state();
        EXPECT_EQ(bool(state.readOnly), c.readOnly);
        EXPECT_EQ(bool(state.disabled), c.disabled);
        EXPECT_EQ(bool(state.focusable), c.focusable);
        EXPECT_EQ(bool(state.focused), c.focused);
        EXPECT_EQ(bool(state.invisible), c.invisible);
        EXPECT_EQ(actionsOf(control), c.actions);
        if (c.row >= 0) {
            // The table finds the cell by row and column, and the cell knows its place.
            EXPECT_EQ(table->cellAt(c.row, c.column), iface);
            ASSERT_NE(iface->tableCellInterface(), nullptr);
            EXPECT_EQ(iface->tableCellInterface()->rowIndex(), c.row);
            EXPECT_EQ(iface->tableCellInterface()->columnIndex(), c.column);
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

TEST_F(Accessibility, AGivenIsReadOnlyNotDisabledAndAnEmptyBoardIsDisabled) {
    // Before any game the board takes no input: every cell is disabled and offers nothing.
    QAccessibleInterface* before = accessible(cell(3, 1));
    EXPECT_TRUE(before->state().disabled);
    EXPECT_FALSE(before->state().readOnly);
    EXPECT_TRUE(actionsOf(cell(3, 1)).isEmpty());
    // A dealt given says so and is read-only, without being dimmed.
    startKnownGame();
    EXPECT_EQ(before->text(QAccessible::Name), "3 given, row 1 column 3");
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
        std::function<bool(QAccessible::State)> changed;
    };
    auto focusedChanged = [](QAccessible::State s) { return bool(s.focused); };
    auto lockChanged = [](QAccessible::State s) { return bool(s.readOnly); };
    const std::vector<Step> steps = {
        {"selection by the pointer", [&] { moveTo(target); }, target, QAccessible::Focus, {}},
        {"typed entry", [&] { type('5'); }, target, QAccessible::NameChanged, {}},
        {"Check Error's mark", [&] { form->ToolButton4->click(); }, target,
         QAccessible::NameChanged, {}},
        {"the mark cleared by an entry", [&] { type('1'); }, target, QAccessible::NameChanged,
         {}},
        {"the selection left", [&] { moveTo(form->ToolBar1, QPoint(480, 30)); }, target,
         QAccessible::StateChanged, focusedChanged},
        {"emptying by a right press", [&] { press(target, Qt::RightButton); }, target,
         QAccessible::NameChanged, {}},
        {"a hint", [&] { form->ToolButton3->click(); }, target, QAccessible::NameChanged, {}},
        {"the ring opens", [&] { press(cell(2, 1)); }, form->Circle[4], QAccessible::ObjectShow,
         {}},
        {"the ring closes", [&] { press(form->Circle[4]); }, form->Circle[4],
         QAccessible::ObjectHide, {}},
        {"the lock of a new game", [&] { form->loadGameForTesting(TQJ(), 0); }, cell(3, 1),
         QAccessible::StateChanged, lockChanged},
        {"the status line", [&] { moveTo(form->ToolButton1); }, form->sb1,
         QAccessible::TextUpdated, {}},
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
    doAction(target, kPress);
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
    doAction(form->Circle[6], kPress);
    settle();
    EXPECT_EQ(target->Caption(), "6");
    EXPECT_FALSE(form->ringOpen());
    // A typed digit goes to the cell the action selected, as after a click.
    type('4');
    EXPECT_EQ(target->Caption(), "4");
    // Clear does what a right press does.
    doAction(target, QStringLiteral("Clear"));
    EXPECT_EQ(target->Caption(), "4");
    settle();
    EXPECT_EQ(target->Caption(), "");
    // A given offers nothing and ignores a press.
    doAction(cell(3, 1), kPress);
    settle();
    EXPECT_FALSE(form->ringOpen());
}

TEST_F(Accessibility, BoxOpeningActionsAnswerBeforeTheBox) {
    startKnownGame();
    // Check Error on a board without errors: the notice comes after the reply.
    doAction(form->ToolButton4, kPress);
    EXPECT_TRUE(desktop.notices.isEmpty());
    settle();
    EXPECT_EQ(desktop.notices, QStringList{"Sudoku is OK so far.."});
    // The last digit through the ring: "Puzzle solved" after the reply.
    fillAllBut(1, 1);
    doAction(cell(1, 1), kPress);
    settle();
    doAction(form->Circle[1], kPress);
    EXPECT_EQ(desktop.notices.size(), 1);
    settle();
    EXPECT_EQ(desktop.notices.constLast(), "Puzzle solved");
    // Restart's question, Open and Save: asked only after the reply.
    for (QToolButton* button : {form->ToolButton5, form->ToolButton1, form->ToolButton2}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        const qsizetype asked = desktop.confirms.size() + desktop.openRequests.size() +
                                static_cast<qsizetype>(desktop.saveRequests.size());
        doAction(button, kPress);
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
    doAction(form->ToolButton4, kPress);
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
    EXPECT_EQ(deepest(offDisc), cell(4, 4));
    EXPECT_EQ(deepest(cell(7, 7)->mapToGlobal(QPoint(10, 10))), cell(7, 7));
    // Closed, the ring is no longer found there.
    press(digit);
    EXPECT_EQ(deepest(onDisc), cell(4, 4));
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
    EXPECT_EQ(given, "3, row 1 column 3");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(actions.isEmpty());
}

} // namespace
