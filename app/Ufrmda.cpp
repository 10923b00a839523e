// The solution window (Ufrmda.h).
#include "Ufrmda.h"

#include "AppText.h"
#include "CentreOnScreen.h"
#include "Fonts.h"
#include "OwnedModal.h"
#include "SvgIcon.h"

#include <QKeyEvent>
#include <QPushButton>

Tfrmda::Tfrmda(QWidget* owner) : QDialog(owner) {
    // CustomizeWindowHint limits the frame to the hints listed here, so the window has no maximise
    // button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Solution"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(uiFont(11));
    setModal(true);

    BitBtn1 = new QPushButton(svgIcon(QStringLiteral(":/icons/exit-door.svg")),
                              QStringLiteral("&Close"), this);
    BitBtn1->setIconSize(QSize(18, 18));
    BitBtn1->setGeometry(469, 9, 75, 25);
    // Both the button and the close box end the dialog, the button by way of accept().
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    stdsudoku1 = new Tstdsudoku(this);
    stdsudoku1->setBounds(16, 8, 450, 450);
    stdsudoku1->setBevelOuter(TBevel::bvNone);
    stdsudoku1->setCaption(QStringLiteral(" "));
    stdsudoku1->setFixcolor(clBlack);
    stdsudoku1->setBigcolor(clBlue);
    stdsudoku1->setAccessibleName(QString::fromLatin1(apptext::kSolutionBoardName));

    // Tab moves from the button to the board.
    setTabOrder(BitBtn1, stdsudoku1);
}

void Tfrmda::showModal() {
    centreOnScreen(this);
    // Focus is set before the modal run starts, so the button has the keyboard from the moment the
    // window appears.
    BitBtn1->setFocus();
    runOwnedModal(*this);
}

void Tfrmda::keyPressEvent(QKeyEvent* event) {
    // The close button is no cancel button: Escape leaves the window open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting and returning here keeps QDialog::keyPressEvent from seeing the key, since it
        // would reject and so close the dialog on Escape.
        event->accept();
        return;
    }
    // Every other key, including an Escape held with a modifier, gets QDialog's usual handling.
    QDialog::keyPressEvent(event);
}
