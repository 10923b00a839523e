// The hidden bank holder (BankWindow.h).
#include "BankWindow.h"

Tfrmtk::Tfrmtk(const Bank& bank) : QWidget(nullptr), bank_(bank) {
    setWindowTitle(QStringLiteral("frmtk"));
    resize(975, 480);
}
