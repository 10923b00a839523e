// A change of the read-only state, told on the desktop's accessibility bus.
//
// Qt's bridge to that bus passes on the changes of a few states only (checked, active,
// enabled and, from Qt 6.8, focused). A screen reader keeps the states it has read
// (Orca does, through its AT-SPI library, which updates them only from state-change
// signals), so it would never learn that a cell became a given or stopped being one,
// and from a second game on it would read stale "read only" states. This sends that
// change the way the bridge sends the others: an AT-SPI StateChanged signal from the
// object's path, on the bridge's own connection, so that it keeps its place among the
// bridge's other events. Nothing happens while no screen reader listens.
#pragma once

class QObject;

void tellReadOnlyChanged(QObject* object, bool readOnly);
