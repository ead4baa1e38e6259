#pragma once
// What mode 0600 says on Linux, in the Windows build: an access list that
// lets the user running the program (and the system) in and no one else,
// not inherited from the folder and with no right to execute, so that a
// file holding a password is not open to every user who may read the
// folder. Under Wine the file's mode becomes 0600.
#include <string>

namespace platform::win32 {

// Gives the file (by name or by open descriptor) that access list; false,
// with errno set, when it cannot be given.
bool RestrictToCurrentUser(const std::string& path);
bool RestrictToCurrentUser(int fd);

// Whether the file's access list lets in the current user and no one but
// the system: entries of its own (none inherited), all allowing, one for
// the user.
bool IsRestrictedToCurrentUser(const std::string& path);

}  // namespace platform::win32
