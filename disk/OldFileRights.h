// What the file being replaced grants, and who owns it: owner, group, permission bits
// and every extended attribute with its value (its ACL among them). Its replacement
// takes all of them over before it gets the name, so that it never lets anyone read or
// write what the old file did not.
//
// The rights are read in the game; handing them over makes system calls only, with a
// scratch buffer given from outside, so a helper process (HelperProcess.h) can do it.
//
// Known limit: attributes of the `trusted.` namespace cannot be seen by an ordinary
// player, so they are not carried over to the replacement.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

struct OldFileRights {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // the permission bits, with set-user, set-group and sticky bits
    std::vector<std::pair<std::string, std::string>> attributes; // name, value
};

// Space for takeOverRights: the longest list of attribute names or attribute value the
// system allows, and one byte more.
inline constexpr std::size_t kRightsScratchSize = 65536 + 1;

// The rights of the file open as `fd` with status `status`; false when its attributes
// cannot be read.
bool readOldFileRights(int fd, const struct stat& status, OldFileRights& rights);

// Gives the file open as `to` exactly `rights`: the same owner, group and mode, the
// same attribute values, and none of its own (an ACL inherited from the folder's
// default ACL, say). False on any failure, with errno set. System calls only.
bool takeOverRights(const OldFileRights& rights, int to, char* scratch);
