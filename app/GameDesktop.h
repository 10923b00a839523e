// The real desktop as the game uses it: its notice and error boxes carry the game's
// title, and its data home is the XDG data home of the environment (DataFolder.h).
#pragma once

#include "AppText.h"
#include "DataFolder.h"
#include "QtDesktop.h"

class GameDesktop : public QtDesktop {
public:
    GameDesktop()
        : QtDesktop(QString::fromLatin1(apptext::kTitle),
                    [] { return QByteArray::fromStdString(datafolder::xdgDataHome()); }) {}
};
