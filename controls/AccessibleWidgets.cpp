// The round digit button, the toolbar button, the panel, the status bar and the
// announcer for assistive technology (Accessibility.h).
#include "AccessibleParts.h"

#include "Announcer.h"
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

// Lists its shown children from the top of the stack down, and finds the child at a
// point as the pointer does: the topmost visible one whose outline holds it. A screen
// reader that walks the children in order and takes the first whose rectangle holds
// the pointer then meets an open ring digit before the board beneath it. A hidden child
// (a closed ring's digit) is no child at all: a screen reader that read its states
// while it was hidden would keep them, since showing it again updates only one of
// them; its shown states are the first it reads.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* panel) : QAccessibleWidget(panel) {}

    int childCount() const override { return static_cast<int>(stacked().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = stacked();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* widget = qobject_cast<QWidget*>(child != nullptr ? child->object() : nullptr);
        return static_cast<int>(stacked().indexOf(widget));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QWidget* panel = widget();
        QWidget* hit = panel->childAt(panel->mapFromGlobal(QPoint(x, y)));
        while (hit != nullptr && hit->parentWidget() != panel)
            hit = hit->parentWidget();
        return hit != nullptr ? QAccessible::queryAccessibleInterface(hit) : nullptr;
    }

private:
    // The child widgets not hidden, topmost first (Qt keeps them bottom first).
    QList<QWidget*> stacked() const {
        QList<QWidget*> children;
        const QObjectList& objects = widget()->children();
        for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (child != nullptr && !child->isWindow() && !child->isHidden())
                children << child;
        }
        return children;
    }
};

class StatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusBarAccessible(TStatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    TStatusBar* bar() const { return static_cast<TStatusBar*>(widget()); }
    QString shown() const { return bar()->panelText(); }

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
    // In screen coordinates, as the bridge hands them on.
    QRect characterRect(int offset) const override {
        const QRect box = bar()->characterRect(offset);
        return box.isEmpty() ? box : QRect(bar()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return bar()->offsetAt(bar()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return {};
    }
};

// The announcer: a notification named by what it said last, never shown.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<TAnnouncer*>(widget())->lastSaid();
        return QAccessibleWidget::text(t);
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
    if (className == QLatin1String("TAnnouncer"))
        return new AnnouncerAccessible(static_cast<TAnnouncer*>(object));
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
