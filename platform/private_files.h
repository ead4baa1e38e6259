#pragma once
// Files readable and writable by their owner only. A file is marked once (the
// suite's settings files, any file that can hold a password); from then on
// every write to it, through any platform function, creates it or leaves it
// with mode 0600. Names compare without regard to case, as DOS names do.
//
// Windows build: a file's mode is only "read-only or not", and who may read
// it is its ACL, which a new file takes from its folder (and a file
// replaced by rename takes from its folder too). Marking is kept, so the
// writers work alike, but it changes nothing there: a password file is as
// private as the folder it is in.
#include <string>
#include <string_view>

namespace platform {

// Marks the file a DOS path names, as ToHostPath resolves it (a profile
// file's bare name is in the Windows directory: give its full path). It need
// not exist yet. False when the path does not resolve.
bool MarkFilePrivate(std::string_view path);

// Forgets every mark (for tests).
void ForgetPrivateFiles();

namespace internal {
// Whether a write to this host path must leave the file owner-only.
bool IsPrivateHostPath(const std::string& hostPath);
// A marked file whose mode is not (yet) owner-only: a write that changes no
// byte still rewrites it, so that it ends up 0600.
bool IsPrivateFileOpenToOthers(const std::string& hostPath);
}  // namespace internal

}  // namespace platform
