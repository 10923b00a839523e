// The session bus decision at start-up (SessionBus.h).
#include "SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sessionbus {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// What keepFromStartingOne() did: whether it set kNoBusAddress, and the address the
// game was started with (unset or empty) when it did. Written once, at start-up.
struct Guard {
    bool set = false;
    std::optional<QByteArray> startedWith;
};
Guard guard;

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
    const std::optional<QByteArray> startedWith = variable(kAddressVariable);
    if (const auto address = addressToSet(startedWith, variable("XDG_RUNTIME_DIR"))) {
        guard = {true, startedWith};
        ::setenv(kAddressVariable, address->constData(), 1);
    }
}

QByteArrayList environmentForPrograms(const char* const* environment) {
    const QByteArray guarded = QByteArray(kAddressVariable) + '=' + kNoBusAddress;
    QByteArrayList entries;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (!guard.set || guarded != *entry)
            entries += QByteArray(*entry);
        else if (guard.startedWith)
            entries += QByteArray(kAddressVariable) + '=' + *guard.startedWith;
    }
    return entries;
}

} // namespace sessionbus
