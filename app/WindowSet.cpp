// Creation of the window set (WindowSet.h).
#include "WindowSet.h"

WindowSet::WindowSet(Desktop& desktop)
    : Form1(std::make_unique<TForm1>(desktop)), frmtk(std::make_unique<Tfrmtk>()),
      frmda(std::make_unique<Tfrmda>(Form1.get())) {
    Form1->setCompanions(frmtk.get(), frmda.get());
}

WindowSet::~WindowSet() {
    // The solution window is a child of the main window: it goes first, so that the
    // main window never deletes it behind its unique_ptr's back.
    frmda.reset();
}
