// The factory that hands Qt the interfaces of the game's controls (Accessibility.h).
#include "Accessibility.h"

#include "AccessibleParts.h"

#include <QAccessible>

namespace {

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (QAccessibleInterface* part = accessibleBoardPart(className, object))
        return part;
    return accessibleWidgetPart(className, object);
}

} // namespace

void installAccessibleControls() {
    static const bool installed = (QAccessible::installFactory(makeInterface), true);
    (void)installed;
}
