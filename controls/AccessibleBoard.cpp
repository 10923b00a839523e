// The board as a table and its cells as table cells, for assistive technology
// (Accessibility.h).
#include "AccessibleParts.h"

#include "Cell.h"
#include "stdsudoku.h"

#include <QAccessibleWidget>

namespace {

// Side of the board; the child count, the index conversions and the cellAt range checks all derive
// the 81 cells from it.
constexpr int kSide = 9;
const QString kClearAction = QStringLiteral("Clear");

// The board is the cell's parent widget; the cast yields null when that parent is not a
// Tstdsudoku.
Tstdsudoku* boardOf(const TCell* cell) {
    return qobject_cast<Tstdsudoku*>(cell->parentWidget());
}

// A board square as a table cell: its name and description come from the cell's speech facts, its
// states from the cell's own flags, and its position from its 1-based column and row.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(TCell* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    TCell* cell() const { return static_cast<TCell*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromStdString(CellAccessibleName(cell()->speechFacts()));
        if (t == QAccessible::Description)
            return QString::fromStdString(CellAccessibleDescription(cell()->speechFacts()));
        return QAccessibleWidget::text(t);
    }

    // The widget's own states are overridden so that a fixed cell reads as read-only rather than
    // disabled, and focus follows the game's selection rather than the keyboard focus.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = cell()->isfixed();
        s.disabled = cell()->reportsDisabled();
        s.focusable = cell()->takesInput();
        s.focused = cell()->reportsFocus();
        return s;
    }

    // A cell that takes no input, such as a given or a cell of a locked board, offers no action at
    // all.
    QStringList actionNames() const override {
        if (!cell()->takesInput())
            return {};
        return {pressAction(), kClearAction};
    }

    void doAction(const QString& action) override {
        if (!cell()->takesInput())
            return;
        // Press maps to the left button and Clear to the right; any other name maps to the middle
        // button, which the next test treats as no action.
        const TMouseButton button =
            action == pressAction()
                ? TMouseButton::mbLeft
                : (action == kClearAction ? TMouseButton::mbRight : TMouseButton::mbMiddle);
        if (button == TMouseButton::mbMiddle)
            return;
        // The press runs queued, once the accessibility call has returned, and is dropped if the
        // cell is gone by then.
        runAfterReply(cell(), [button](TCell* target) { target->performPress(button); });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Only through this cast does the bridge find the table-cell interface, and with it the row
    // and column below.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- table cell ---
    // The game's selection is the focus, not a table selection (see the board).
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells count from 1 and tables from 0: the cell at column 3, row 5 reports column 2, row 4.
    int columnIndex() const override { return cell()->x - 1; }
    int rowIndex() const override { return cell()->y - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(boardOf(cell()));
    }
};

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(Tstdsudoku* board) : QAccessibleWidget(board, QAccessible::Table) {}

    Tstdsudoku* board() const { return static_cast<Tstdsudoku*>(widget()); }

    // Cells in reading order: row by row from the top, each from the left.
    int childCount() const override { return kSide * kSide; }
    // Index to row and column by division: index 40 gives row 4, column 4, the centre cell.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kSide * kSide)
            return nullptr;
        return cellAt(index / kSide, index % kSide);
    }
    // The inverse of child: the cell at column 5, row 5 gives (5-1)*9 + (5-1) = 40; a null
    // interface, a non-cell or another board's cell gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = qobject_cast<const TCell*>(child ? child->object() : nullptr);
        if (cell == nullptr || cell->parentWidget() != board())
            return -1;
        return (cell->y - 1) * kSide + (cell->x - 1);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- table ---
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= kSide || column < 0 || column >= kSide)
            return nullptr;
        // The board's array is indexed column first and from 1, so cellAt(0, 8) reads cells[9][1],
        // the top right cell.
        return QAccessible::queryAccessibleInterface(board()->cells[column + 1][row + 1]);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return kSide; }
    int rowCount() const override { return kSide; }
    // The game's selected cell is the focus, not a table selection: no cell is selected
    // here, nor says so of itself. A screen reader would otherwise add "selected" to
    // every move.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The table offers no way to change a selection; every select and unselect reports failure.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

} // namespace

// Chooses by class name: TCell and Tstdsudoku get their interfaces, and any other class gets null.
// The static casts assume the name matches the object's real type.
QAccessibleInterface* accessibleBoardPart(const QString& className, QObject* object) {
    if (className == QLatin1String("TCell"))
        return new CellAccessible(static_cast<TCell*>(object));
    if (className == QLatin1String("Tstdsudoku"))
        return new BoardAccessible(static_cast<Tstdsudoku*>(object));
    return nullptr;
}
