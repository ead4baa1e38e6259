#pragma once
// Files readable and writable by their owner only. A file is marked once (the
// suite's settings files, any file that can hold a password); from then on
// every write to it, through any platform function, creates it or leaves it
// with mode 0600. Names compare without regard to case, as DOS names do.
//
// Windows build: mode 0600 becomes an access list that lets the current
// user (and the system) alone in, not inherited from the folder, with no
// right to execute (the profile functions and every replace give it to a
// marked file); under Wine the file's mode is then 0600. A file's mode is
// otherwise only "read-only or not".
#include <string>
#include <string_view>

namespace platform {

// Marks the file a DOS path names, as ToHostPath resolves it (a profile
// file's bare name is in the Windows directory: give its full path). It need
// not exist yet. False when the path does not resolve.
[[nodiscard]] bool MarkFilePrivate(std::string_view path);

namespace internal {
// Whether a write to this host path must leave the file owner-only.
bool IsPrivateHostPath(const std::string& hostPath);
// A marked file whose mode is not (yet) owner-only: a write that changes no
// byte still rewrites it, so that it ends up 0600.
bool IsPrivateFileOpenToOthers(const std::string& hostPath);
}  // namespace internal

}  // namespace platform
