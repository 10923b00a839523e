// Creation of the window set (WindowSet.h).
#include "WindowSet.h"

WindowSet::WindowSet(Desktop& desktop)
    : Form1(std::make_unique<TForm1>(desktop)), frmtk(std::make_unique<Tfrmtk>()),
      frmda(std::make_unique<Tfrmda>()) {
    Form1->setCompanions(frmtk.get(), frmda.get());
}

WindowSet::~WindowSet() = default;
