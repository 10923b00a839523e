// Tfrmda, the solution window: client area 549 x 466, caption "Solution", fixed size,
// minimise and close only, centred on the screen when shown. It holds the button
// BitBtn1 "&Close" at (469, 9), 75 x 25, with an 18 x 18 picture of an open door under
// a green exit sign, and a board stdsudoku1 at (16, 8), 450 x 450, black givens and
// blue others. Show Solution fills the board and shows the window modally; the button
// and the close box close it, Escape does not. It is a window of its own, owned by the
// main window, so the window system hands the keyboard back to the main window when it
// closes.
#pragma once

#include "stdsudoku.h"

#include <QDialog>

class QPushButton;

class Tfrmda : public QDialog {
public:
    static constexpr int kClientWidth = 549;
    static constexpr int kClientHeight = 466;

    // `owner`, the main window, must outlive it (WindowSet destroys this window first).
    explicit Tfrmda(QWidget* owner);

    QPushButton* BitBtn1 = nullptr;
    Tstdsudoku* stdsudoku1 = nullptr;

    // Centres the window on the screen and shows it modally until it is closed; the
    // main window then has the keyboard again.
    void showModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
