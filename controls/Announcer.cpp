// The screen reader's announcer (Announcer.h).
#include "Announcer.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

namespace {

// `part` added to the parts of `text`, after a comma.
void addPart(QString& text, const QString& part) {
    text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + part;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent), boardTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    boardTimer_->setSingleShot(true);
    boardTimer_->setInterval(kAfterBoardChange);
    connect(boardTimer_, &QTimer::timeout, this,
            [this] { say(std::exchange(afterBoard_, QString())); });
}

void TAnnouncer::sayAfterBoardChange(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    say(text);
#else
    if (text.isEmpty() || !QAccessible::isActive())
        return;
    addPart(afterBoard_, text);
    boardTimer_->start();
#endif
}

void TAnnouncer::say(const QString& text) {
    if (text.isEmpty() || !QAccessible::isActive())
        return;
    if (!isActiveWindow()) {
        addPart(waiting_, text);
        return;
    }
    announce(text);
}

void TAnnouncer::sayWaiting() {
    if (waiting_.isEmpty() || !isActiveWindow())
        return;
    announce(std::exchange(waiting_, QString()));
}

void TAnnouncer::announce(const QString& text) {
    said_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // The new name first, so that a reader that cached the old one reads it again; then
    // shown (which the reader speaks) and hidden again (which it does not), so that its
    // record of the object stays that of a hidden one.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
#endif
}
