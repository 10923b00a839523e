// Tfrmtk, the hidden holder of the puzzle bank: a window captioned "frmtk" with an
// outer size of 975 x 480 that is never shown. It hands the bank lists compiled into
// the program to the new-game command.
#pragma once

#include "Ufrmtk.h"

#include <QWidget>

class Tfrmtk : public QWidget {
public:
    explicit Tfrmtk(const Bank& bank = EmbeddedBank());

    const Bank& bank() const { return bank_; }

private:
    const Bank& bank_;
};
