// The read-only state's changes on the accessibility bus (ReadOnlySignal.h).
#include "ReadOnlySignal.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {
// What Qt's bridge calls its connection to the accessibility bus, and the path it gives
// an object: this prefix and the object's accessibility id.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
} // namespace

void tellReadOnlyChanged(QObject* object, bool readOnly) {
    if (!QAccessible::isActive())
        return;
    QDBusConnection bus(kBridgeConnection);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!bus.isConnected() || iface == nullptr)
        return;
    const QString path = kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("read-only") << int(readOnly ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
    bus.send(signal);
}
