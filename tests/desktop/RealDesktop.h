// The real desktop as the suites use it: its notice and error boxes titled as the game
// titles them, and no data home (the suites here ask for none).
#pragma once

#include "QtDesktop.h"

class RealDesktop : public QtDesktop {
public:
    RealDesktop() : QtDesktop(QStringLiteral("Velmor 1.0"), {}) {}
};
