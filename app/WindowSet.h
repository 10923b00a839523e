// The game's three windows, created in this order and alive until the program ends:
// the main window TForm1, the hidden bank holder Tfrmtk and the hidden solution window
// Tfrmda. The main window is shown when the message loop starts; closing it ends the
// loop (it is the last window open). The solution window is owned by the main window
// and so is destroyed before it.
#pragma once

#include "BankWindow.h"
#include "Ufrmda.h"
#include "main.h"

#include <memory>

class Desktop;

class WindowSet {
public:
    explicit WindowSet(Desktop& desktop);
    ~WindowSet();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<Tfrmtk> frmtk;
    std::unique_ptr<Tfrmda> frmda;
};
