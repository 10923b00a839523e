// Creation of the window set (WindowSet.h).
#include "WindowSet.h"

WindowSet::WindowSet(Dialogs& dialogs)
    : Form1(std::make_unique<TForm1>(dialogs)), frmtk(std::make_unique<Tfrmtk>()),
      frmda(std::make_unique<Tfrmda>()) {
    Form1->setCompanions(frmtk.get(), frmda.get());
}

WindowSet::~WindowSet() = default;
