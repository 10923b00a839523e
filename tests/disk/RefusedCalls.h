// Has the kernel refuse every rename of the calling process from now on, with a given
// errno, as a file system would refuse to rename over a file it cannot replace (EBUSY
// for a file that is a mount point, EPERM for one an LSM guards). It installs a seccomp
// filter, which any user may do once the process gives up gaining privileges, and makes
// system calls only: a helper process of a save may call it from a test's hook.
#pragma once

#include <cstddef>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace disktest {

// False when the filter could not be installed (errno says why).
inline bool refuseRenames(int error) {
    constexpr unsigned kRenames[] = {
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_renameat
        SYS_renameat,
#endif
        SYS_renameat2,
    };
    constexpr unsigned kCount = sizeof kRenames / sizeof kRenames[0];
    // The call's number; on a rename, a jump over the rest to the refusal.
    sock_filter program[kCount + 3] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (unsigned i = 0; i < kCount; ++i)
        program[1 + i] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kRenames[i],
                                  static_cast<unsigned char>(kCount - i), 0);
    program[kCount + 1] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    program[kCount + 2] = BPF_STMT(
        BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
    const sock_fprog filter{static_cast<unsigned short>(kCount + 3), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

} // namespace disktest
