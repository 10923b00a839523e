// Reading the rights of a file and handing them to its replacement (OldFileRights.h).
#include "OldFileRights.h"

#include <cerrno>
#include <cstring>

#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Whether `name` is among the attributes of `rights`. Compares without allocating.
bool wanted(const OldFileRights& rights, const char* name) {
    for (const auto& attribute : rights.attributes) {
        if (std::strcmp(attribute.first.c_str(), name) == 0)
            return true;
    }
    return false;
}

// The value of attribute `name` of the open file, read into `value`; false when it
// cannot be read.
bool readValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) // grown meanwhile: ask again
            return false;
    }
}

} // namespace

bool readOldFileRights(int fd, const struct stat& status, OldFileRights& rights) {
    rights = OldFileRights{status.st_uid, status.st_gid, status.st_mode & 07777, {}};
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP; // a file system without attributes: none
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find('\0', start);
        if (end == std::string::npos)
            end = list.size();
        std::string name = list.substr(start, end - start);
        std::string value;
        if (!readValue(fd, name, value))
            return false;
        rights.attributes.emplace_back(std::move(name), std::move(value));
        start = end + 1;
    }
    return true;
}

bool takeOverRights(const OldFileRights& rights, int to, char* scratch) {
    // Owner and group first (changing them clears set-user and set-group bits), then
    // the attributes (an ACL sets the group bits to its mask), then the mode, which
    // agrees with that ACL.
    if (::fchown(to, rights.owner, rights.group) != 0)
        return false;
    const ssize_t listed = ::flistxattr(to, scratch, kRightsScratchSize);
    if (listed < 0 && errno != ENOTSUP)
        return false;
    for (ssize_t start = 0; start < listed;) {
        const char* name = scratch + start;
        if (!wanted(rights, name) && ::fremovexattr(to, name) != 0)
            return false;
        start += static_cast<ssize_t>(std::strlen(name)) + 1;
    }
    for (const auto& [name, value] : rights.attributes) {
        const ssize_t current = ::fgetxattr(to, name.c_str(), scratch, kRightsScratchSize);
        if (current == static_cast<ssize_t>(value.size()) &&
            std::memcmp(scratch, value.data(), value.size()) == 0)
            continue; // already so (a security label the system gave it, say)
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return ::fchmod(to, rights.mode) == 0;
}
