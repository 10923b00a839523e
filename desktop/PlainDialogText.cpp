// Plain text in a Qt dialog's own boxes and tooltips (PlainDialogText.h).
#include "PlainDialogText.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolTip>

namespace {

// A message box is polished, with its text already set, just before it is first shown.
class PlainBoxWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                box->setTextFormat(Qt::PlainText);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Shows an item's tooltip itself, as a paragraph that keeps every character (Qt would
// take a tooltip that looks like markup for markup).
class PlainToolTips : public QObject {
public:
    explicit PlainToolTips(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_->indexAt(help->pos());
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre),
                           view_->viewport(), view_->visualRect(index));
        return true;
    }

private:
    QAbstractItemView* view_;
};

} // namespace

void keepDialogTextPlain(QWidget* dialog) {
    dialog->installEventFilter(new PlainBoxWatcher(dialog));
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
        view->viewport()->installEventFilter(new PlainToolTips(view));
}
