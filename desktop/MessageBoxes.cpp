// The message boxes (MessageBoxes.h).
#include "MessageBoxes.h"

#include "CentreOnScreen.h"
#include "OwnedModal.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

// A message box with plain text, owned by `owner`, centred on the screen (rather than
// on its owner) and telling a close through its title bar apart from the Escape
// button: QMessageBox itself reports such a close as a click on the Escape button.
//
// With Qt 6.8 on, the box is also described by its message, so that the screen reader
// of those systems (Orca 48) says a short message such as "Puzzle solved" as the box
// opens: it reads an alert's description, and of its labels only those of three words
// or more. Orca 43, beside Qt 6.4, reads every label of an alert and then its
// description as well, so there the description would say the message twice.
class CentredBox : public QMessageBox {
public:
    CentredBox(QWidget* owner, Icon icon, const QString& title, const QString& message)
        : QMessageBox(icon, title, QString(), NoButton, owner) {
        setTextFormat(Qt::PlainText);
        setText(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        setAccessibleDescription(message);
#endif
    }
    bool closedWithoutAnswer = false;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box
        centreOnScreen(this);
    }
    void closeEvent(QCloseEvent* event) override {
        if (clickedButton() == nullptr)
            closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }
};

} // namespace

ConfirmResult runConfirmBox(QWidget* owner, const QString& message) {
    CentredBox box(owner, QMessageBox::Question, QStringLiteral("Confirm"), message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    runOwnedModal(box);
    if (box.closedWithoutAnswer)
        return ConfirmResult::Closed;
    if (box.clickedButton() == yes)
        return ConfirmResult::Yes;
    if (box.clickedButton() == no)
        return ConfirmResult::No;
    return ConfirmResult::Closed;
}

void runOkBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
              const QString& message) {
    CentredBox box(owner, icon, title, message);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    runOwnedModal(box);
}
