// Replacing a file through a new one in its folder (FileReplacement.h), with the
// system's own calls.
#include "FileReplacement.h"

#include "Descriptor.h"
#include "HelperProcess.h"
#include "OldFileRights.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

ReplacementTestSettings settings;

// A few temporary names, made before a helper starts; it takes the first one free.
constexpr int kTemporaryCount = 8;
constexpr char kTemporaryPrefix[] = ".velmor-";
constexpr std::size_t kRandomLength = 8;
struct TemporaryNames {
    char name[kTemporaryCount][sizeof kTemporaryPrefix + kRandomLength];
};

TemporaryNames temporaryNames() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Without a random source the names are predictable but still differ from each
    // other, and the helper takes the first one free.
    unsigned char random[kTemporaryCount * kRandomLength] = {};
    std::size_t got = 0;
    while (got < sizeof random) {
        const ssize_t count = ::getrandom(random + got, sizeof random - got, 0);
        if (count <= 0 && errno != EINTR)
            break;
        got += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    TemporaryNames names{};
    for (int i = 0; i < kTemporaryCount; ++i) {
        char* name = names.name[i];
        std::snprintf(name, sizeof names.name[i], "%s", kTemporaryPrefix);
        for (std::size_t k = 0; k < kRandomLength; ++k)
            name[sizeof kTemporaryPrefix - 1 + k] =
                letters[(random[i * kRandomLength + k] + static_cast<std::size_t>(i)) %
                        (sizeof letters - 1)];
    }
    return names;
}

void stopForTests(HelperPoint point) {
    if (settings.helperStop != nullptr)
        settings.helperStop(point);
}

// Whether entries of the folder can be renamed and removed: not when it is append-only
// or immutable (a file system without such flags has neither).
bool entriesCanGo(int folder) {
    int flags = 0;
    if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0)
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) == 0;
}

bool descriptorLinksWork() {
    return settings.descriptorLinks && ::access("/proc/self/fd", X_OK) == 0;
}

// Whether `name` in `folder` is the file `device`/`inode`.
bool isFile(int folder, const char* name, dev_t device, ino_t inode) {
    struct stat there = {};
    return ::fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == device &&
           there.st_ino == inode;
}

// The outcomes a helper's job tells.
enum JobOutcome { kDone, kNothingChanged, kCreateFailed, kWriteFailed };

void finish(const HelperChannel& channel, JobOutcome outcome, int error) {
    HelperMessage message;
    message.finished = true;
    message.outcome = outcome;
    message.error = error;
    channel.tell(message);
}

Replacement fromJob(const HelperMessage& told, bool overOld) {
    switch (told.outcome) {
    case kDone:
        return Replacement::done();
    case kNothingChanged:
        return overOld ? Replacement::inPlace() : Replacement::failed(DiskStep::Create, told.error);
    case kCreateFailed:
        return Replacement::failed(DiskStep::Create, told.error);
    default:
        return Replacement::failed(DiskStep::Write, told.error);
    }
}

// After a helper that was killed, stopped or lost: the new file `device`/`inode` may
// already have the name, else its temporary name is removed and the save fails.
Replacement afterLostHelper(int folder, const std::string& name, const TemporaryNames& temporaries,
                            dev_t device, ino_t inode) {
    if (isFile(folder, name.c_str(), device, inode))
        return Replacement::done();
    for (const char* temporary : temporaries.name) {
        if (isFile(folder, temporary, device, inode))
            ::unlinkat(folder, temporary, 0);
    }
    return Replacement::failed(DiskStep::Write, ECHILD);
}

// The naming step over an old file, in the helper: the new file open as `self` is
// linked under a temporary name and renamed over the old one. When the rename fails the
// temporary name goes again and the save fails: the old board is whole under its name,
// and writing it in place now could only leave it half written. Linux cannot link over
// an existing name, and a kill between the two calls would leave the temporary name
// behind: hence the helper.
struct NamingPlan {
    const char* self;
    int folder;
    const char* name;
    const TemporaryNames* temporaries;
};

void nameOverOld(const void* data, const HelperChannel& channel) {
    const auto& plan = *static_cast<const NamingPlan*>(data);
    stopForTests(HelperPoint::Start);
    for (const char* temporary : plan.temporaries->name) {
        if (::linkat(AT_FDCWD, plan.self, plan.folder, temporary, AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return finish(channel, kNothingChanged, errno);
        }
        stopForTests(HelperPoint::BeforeNaming);
        if (::renameat(plan.folder, temporary, plan.folder, plan.name) == 0)
            return finish(channel, kDone, 0);
        const int error = errno;
        ::unlinkat(plan.folder, temporary, 0);
        return finish(channel, kWriteFailed, error);
    }
    finish(channel, kNothingChanged, EEXIST);
}

// The named way, in the helper: a temporary beside the file, given the old file's
// rights, written, synchronised and named; removed again on every failure. As on the
// unnamed way, a failed rename over the old file fails the save.
struct NamedPlan {
    int folder;
    const char* name;
    const TemporaryNames* temporaries;
    const std::string* bytes;
    const OldFileRights* old; // null for a new name
    char* scratch;
    bool renameNoReplace;
    bool links;
};

// Gives the whole temporary `temporary` the new name `name` without ever replacing a
// file of that name; the temporary name is gone afterwards on success.
JobOutcome nameNew(const NamedPlan& plan, const char* temporary, int& error) {
    error = EINVAL;
    if (plan.renameNoReplace) {
        if (::renameat2(plan.folder, temporary, plan.folder, plan.name, RENAME_NOREPLACE) == 0)
            return kDone;
        error = errno;
    }
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return kCreateFailed;
    error = EPERM;
    if (plan.links) {
        if (::linkat(plan.folder, temporary, plan.folder, plan.name, 0) == 0) {
            ::unlinkat(plan.folder, temporary, 0);
            return kDone;
        }
        error = errno;
    }
    if (error == EPERM || error == ENOSYS || error == EOPNOTSUPP)
        error = EOPNOTSUPP; // neither way: refused rather than risk an existing file
    return kCreateFailed;
}

void writeNamed(const void* data, const HelperChannel& channel) {
    const auto& plan = *static_cast<const NamedPlan*>(data);
    stopForTests(HelperPoint::Start);
    int fd = -1;
    int index = 0;
    for (; index < kTemporaryCount; ++index) {
        fd = ::openat(plan.folder, plan.temporaries->name[index],
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, plan.old ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0)
        return finish(channel, plan.old ? kNothingChanged : kCreateFailed, errno);
    const char* temporary = plan.temporaries->name[index];
    struct stat made = {};
    if (::fstat(fd, &made) == 0) {
        HelperMessage note;
        note.index = index;
        note.device = made.st_dev;
        note.inode = made.st_ino;
        channel.tell(note);
    }
    JobOutcome outcome = kDone;
    int error = 0;
    if (plan.old != nullptr && !takeOverRights(*plan.old, fd, plan.scratch)) {
        outcome = kNothingChanged;
        error = errno;
    } else if (!writeAll(fd, plan.bytes->data(), plan.bytes->size()) || !synchronise(fd)) {
        outcome = kWriteFailed;
        error = errno;
    }
    if (::close(fd) != 0 && outcome == kDone) {
        outcome = kWriteFailed;
        error = errno;
    }
    if (outcome == kDone) {
        stopForTests(HelperPoint::BeforeNaming);
        if (plan.old == nullptr) {
            outcome = nameNew(plan, temporary, error);
        } else if (::renameat(plan.folder, temporary, plan.folder, plan.name) != 0) {
            outcome = kWriteFailed;
            error = errno;
        }
    }
    if (outcome != kDone)
        ::unlinkat(plan.folder, temporary, 0);
    finish(channel, outcome, error);
}

Replacement replaceNamed(int folder, const std::string& name, const std::string& bytes,
                         const OldFileRights* old) {
    const TemporaryNames temporaries = temporaryNames();
    std::vector<char> scratch(kRightsScratchSize);
    const NamedPlan plan{folder,
                         name.c_str(),
                         &temporaries,
                         &bytes,
                         old,
                         scratch.data(),
                         settings.renameNoReplace,
                         settings.links};
    const HelperReport report = runInHelper(writeNamed, &plan);
    if (report.finished)
        return fromJob(report.outcome, old != nullptr);
    if (report.made.index < 0) // lost before it made anything
        return Replacement::failed(DiskStep::Write, ECHILD);
    return afterLostHelper(folder, name, temporaries, report.made.device, report.made.inode);
}

// The unnamed way: an O_TMPFILE file in the folder. Sets `unsupported` when the file
// system has no such files; nothing is made then.
Replacement replaceUnnamed(int folder, const std::string& name, const std::string& bytes,
                           const OldFileRights* old, bool& unsupported) {
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, old ? 0600 : 0666);
    if (fd < 0) {
        unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return old ? Replacement::inPlace() : Replacement::failed(DiskStep::Create, errno);
    }
    // On any failure the unnamed file simply goes with its descriptor.
    const Descriptor file(fd);
    std::vector<char> scratch(kRightsScratchSize);
    if (old != nullptr && !takeOverRights(*old, fd, scratch.data()))
        return Replacement::inPlace();
    if (!writeAll(fd, bytes.data(), bytes.size()) || !synchronise(fd))
        return Replacement::failed(DiskStep::Write, errno);
    const std::string self = descriptorPath(fd);
    if (old == nullptr) {
        // A new name is one link, which fails rather than take a name made meanwhile.
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return Replacement::done();
        return Replacement::failed(DiskStep::Create, errno);
    }
    struct stat made = {};
    if (::fstat(fd, &made) != 0)
        return Replacement::inPlace();
    const TemporaryNames temporaries = temporaryNames();
    const NamingPlan plan{self.c_str(), folder, name.c_str(), &temporaries};
    const HelperReport report = runInHelper(nameOverOld, &plan);
    if (report.finished)
        return fromJob(report.outcome, true);
    return afterLostHelper(folder, name, temporaries, made.st_dev, made.st_ino);
}

} // namespace

Replacement replaceInFolder(int folder, const std::string& name, const std::string& bytes,
                            const ReplacedFile* old) {
    // Renaming over a name removes the old entry, and a failed named save removes its
    // temporary: neither can be done in an append-only folder. A new name needs
    // neither when it is given in one link.
    const bool canRemove = entriesCanGo(folder);
    if (old != nullptr && !canRemove)
        return Replacement::inPlace();
    OldFileRights rights;
    if (old != nullptr && !readOldFileRights(old->fd, old->status, rights))
        return Replacement::inPlace();
    const OldFileRights* oldRights = old != nullptr ? &rights : nullptr;
    bool named = !settings.unnamedFiles || !descriptorLinksWork();
    Replacement result;
    if (!named)
        result = replaceUnnamed(folder, name, bytes, oldRights, named);
    if (named)
        result = canRemove ? replaceNamed(folder, name, bytes, oldRights)
                           : Replacement::failed(DiskStep::Create, EPERM);
    if (result.outcome == Replacement::Outcome::Done)
        synchronise(folder); // the new name on the disk too
    return result;
}

void setReplacementForTests(const ReplacementTestSettings& chosen) {
    settings = chosen;
}
