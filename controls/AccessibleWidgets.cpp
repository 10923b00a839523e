// The round digit button, the toolbar button, the panel and the status bar for
// assistive technology (Accessibility.h).
#include "AccessibleParts.h"

#include "Circle.h"
#include "StatusLine.h"
#include "ToolButton.h"

#include <QAccessibleWidget>

#include <functional>
#include <utility>

namespace {

// A push button whose press runs `press` after the reply.
class PressButtonAccessible : public QAccessibleWidget {
public:
    PressButtonAccessible(QWidget* button, std::function<QString()> name,
                          std::function<void()> press)
        : QAccessibleWidget(button, QAccessible::Button), name_(std::move(name)),
          press_(std::move(press)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return name_();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        if (!widget()->isEnabled() || !widget()->isVisible())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled() && widget()->isVisible())
            runAfterReply(widget(), [press = press_](QWidget*) { press(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::function<QString()> name_;
    std::function<void()> press_;
};

QAccessibleInterface* ringButton(TCircle* circle) {
    return new PressButtonAccessible(
        circle, [circle] { return circle->Caption(); },
        [circle] { circle->performPress(TMouseButton::mbLeft); });
}

QAccessibleInterface* toolButton(TToolButton* button) {
    return new PressButtonAccessible(
        button, [button] { return button->accessibleName(); }, [button] { button->click(); });
}

// Finds the child at a point as the pointer does: the topmost visible one whose
// outline holds it.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* panel) : QAccessibleWidget(panel) {}

    QAccessibleInterface* childAt(int x, int y) const override {
        QWidget* panel = widget();
        QWidget* hit = panel->childAt(panel->mapFromGlobal(QPoint(x, y)));
        while (hit != nullptr && hit->parentWidget() != panel)
            hit = hit->parentWidget();
        return hit != nullptr ? QAccessible::queryAccessibleInterface(hit) : nullptr;
    }
};

class StatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusBarAccessible(TStatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    QString shown() const { return static_cast<TStatusBar*>(widget())->panelText(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- text: read-only, no caret, no selection ---
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return {};
    }
};

} // namespace

QAccessibleInterface* accessibleWidgetPart(const QString& className, QObject* object) {
    if (className == QLatin1String("TCircle"))
        return ringButton(static_cast<TCircle*>(object));
    if (className == QLatin1String("TToolButton"))
        return toolButton(static_cast<TToolButton*>(object));
    if (className == QLatin1String("TStatusBar"))
        return new StatusBarAccessible(static_cast<TStatusBar*>(object));
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
