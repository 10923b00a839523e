// An open file descriptor that closes itself, and the two writes every save makes
// through one: all the bytes, then to the disk. These two make system calls only, so
// that a helper process (HelperProcess.h) may use them too.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <utility>

#include <unistd.h>

// An open file descriptor, closed when it goes out of scope unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes it now; false when the system reports a failure, which can be the last
    // word on data written through it.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Writes all `size` bytes at `data` at the current offset; false on any failure, with
// errno set (ENOSPC for a write that the system took none of).
inline bool writeAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::write(fd, data + written, size - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0) {
            errno = ENOSPC;
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Data and size on the disk; a file system that cannot synchronise a file says so
// with EINVAL, which is no failure of the write.
inline bool synchronise(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The name under which the system reaches the file open as `fd` ("/proc/self/fd/N"):
// read as a link it gives the file's path, and linked it gives the file a name.
inline std::string descriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}
