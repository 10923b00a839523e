// The session bus decision at start-up (SessionBus.h).
#include "SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sessionbus {

namespace {

std::optional<QByteArray> variable(const char* name) {
    if (const char* value = ::getenv(name))
        return QByteArray(value);
    return std::nullopt;
}

// The runtime folder's "bus": a socket owned by this account, as the D-Bus library
// asks before it connects there.
bool busSocketIn(const QByteArray& runtimeFolder) {
    if (!runtimeFolder.startsWith('/'))
        return false;
    struct stat status = {};
    const QByteArray socket = runtimeFolder + "/bus";
    return ::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::geteuid();
}

} // namespace

std::optional<QByteArray> addressToSet(const std::optional<QByteArray>& address,
                                       const std::optional<QByteArray>& runtimeFolder) {
    if (address && !address->isEmpty())
        return std::nullopt;
    if (runtimeFolder && busSocketIn(*runtimeFolder))
        return std::nullopt;
    return QByteArray(kNoBusAddress);
}

void keepFromStartingOne() {
    if (const auto address =
            addressToSet(variable("DBUS_SESSION_BUS_ADDRESS"), variable("XDG_RUNTIME_DIR")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address->constData(), 1);
}

} // namespace sessionbus
