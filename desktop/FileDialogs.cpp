// The file dialogs (FileDialogs.h).
#include "FileDialogs.h"

#include "CentreOnScreen.h"
#include "NameOnlyFileIcons.h"
#include "OwnedModal.h"
#include "PlainDialogText.h"

#include <QFileDialog>

namespace {

// A file dialog centred on the screen.
class CentredFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        centreOnScreen(this);
    }
};

} // namespace

std::optional<QString> runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    // Made before the dialog and so gone after it: the dialog's helper thread asks it
    // until the dialog is destroyed.
    NameOnlyFileIcons icons;
    CentredFileDialog dialog(owner, QString(), request.initialFolder);
    dialog.setIconProvider(&icons);
    keepDialogTextPlain(&dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (runOwnedModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}
