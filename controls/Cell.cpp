// The board's cell: the caption follows the value and isfixed setters, and assistive
// technology hears of every change.
#include "Cell.h"

#include "ReadOnlySignal.h"

#include <QAccessible>
#include <QEvent>

namespace {
constexpr int kDefaultSize = 30;

bool sameFacts(const TCellSpeechFacts& a, const TCellSpeechFacts& b) {
    return a.column == b.column && a.row == b.row && a.digit == b.digit && a.given == b.given &&
           a.marked == b.marked;
}
} // namespace

TCell::TCell(QWidget* parent) : Tmousepanel(parent) {
    setBevelOuter(TBevel::bvNone);
    resize(kDefaultSize, kDefaultSize);
    setCaption(QStringLiteral(" "));
    setColor(clWhite);
    setIsfixed(true);
}

void TCell::setIsfixed(bool fixed) {
    m_isfixed = fixed;
    setCaption(fixed ? QString::number(m_value) : QString());
}

void TCell::setValue(int v) {
    m_value = v;
    setCaption(v < 1 ? QString() : QString::number(v));
}

void TCell::place(int column, int row) {
    x = column;
    y = row;
    m_announced = speechFacts();
    m_announcedReadOnly = m_isfixed;
    m_announcedDisabled = reportsDisabled();
}

void TCell::deal(int value, bool fixed) {
    m_dealing = true;
    setValue(value);
    setIsfixed(fixed);
    setEnabled(!fixed);
    m_dealing = false;
    announceChanges();
}

TCellSpeechFacts TCell::speechFacts() const {
    const QString shown = Caption().trimmed();
    return {x, y, shown.isEmpty() ? 0 : shown.toInt(), isGiven(), isMarked(), m_selected};
}

void TCell::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (!QAccessible::isActive())
        return;
    // Its description, where it is, comes and goes with the selection; a reader keeps
    // the one it read, so it hears of the change.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    if (!isActiveWindow())
        return;
    if (selected) {
        reportFocus();
    } else {
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

bool TCell::reportsFocus() const {
    return m_selected && isActiveWindow();
}

void TCell::reportFocus() {
    if (!reportsFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void TCell::appearanceChanged() {
    announceChanges();
}

void TCell::changeEvent(QEvent* event) {
    Tmousepanel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        announceChanges();
}

void TCell::announceChanges() {
    // A cell is told about once it has its place on the board, and a deal once it is done.
    if (m_dealing || x < 1 || y < 1)
        return;
    const TCellSpeechFacts before = m_announced;
    QAccessible::State changed;
    changed.readOnly = m_announcedReadOnly != m_isfixed;
    changed.disabled = m_announcedDisabled != reportsDisabled();
    changed.focusable = changed.readOnly || changed.disabled;
    m_announced = speechFacts();
    m_announcedReadOnly = m_isfixed;
    m_announcedDisabled = reportsDisabled();
    if (!QAccessible::isActive())
        return; // nobody listens: spare making the events
    if (!sameFacts(before, m_announced)) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (changed.readOnly || changed.disabled) {
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    if (changed.readOnly)
        tellReadOnlyChanged(this, m_isfixed);
}
