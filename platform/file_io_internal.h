#pragma once
// Pieces shared by the platform's file services. Every call they make goes
// through the file-system table (platform/file_system.h).
#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_source.h"

namespace platform::internal {

// What separates a host path's names: '/' on Linux, '\' or '/' on Windows.
#ifdef _WIN32
inline constexpr std::string_view kHostSeparators = "\\/";
#else
inline constexpr std::string_view kHostSeparators = "/";
#endif

// Reads a host file whole, after settling a killed rewrite of it
// (platform/rollback_journal.h). On failure error holds the errno (ENOENT
// when the file does not exist).
std::optional<std::string> ReadHostFile(const std::string& hostPath, int& error);

// Puts bytes in place of the file at a host path (see WriteFileAtomic for the
// rules). False when a step failed; the file then holds its old bytes, or the
// new ones when only the last sync failed, which *changed tells.
bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes, bool* changed = nullptr);
// The same with the bytes made while they are written (platform/byte_source.h).
bool ReplaceHostFileFrom(const std::string& hostPath, const ByteSource& source, bool* changed = nullptr);
// Whether this thread's last ReplaceHostFile failed with the new bytes in place.
bool LastWriteUnsynced();
// Whether this thread's last failed write could not undo what it had done:
// the old bytes of a file rewritten in place could not be put back (its
// journal stays, for the next run to put them back), or a file it made
// could not be removed again. Each ReplaceHostFile and WriteNewHostFile
// starts it anew; SetLastWriteLeftChanges sets it.
bool LastWriteLeftChanges();
void SetLastWriteLeftChanges();
// Forgets what the last write left, this flag and LastWriteUnsynced's: each
// public write starts with it, so one that fails before it reaches the file
// does not answer with an earlier write's state.
void ForgetLastWrite();

// Whether the user may replace the file at a host path: a regular file (the
// one a symbolic link leads to) with a write permission bit set and
// access(W_OK). The bits count for root too, for whom access() always allows.
bool MayReplaceFile(const std::string& hostPath);

// A file beside another (path empty while it has no name).
struct TempFile {
  std::string path;
  int fd = -1;
};

// A fresh temporary beside target, opened with access (O_WRONLY or O_RDWR),
// made exclusively with mode: "." + target's name + "." + random letters +
// ".tmp", which the next write of target removes when a killed write left
// it there.
std::optional<TempFile> CreateTempBeside(const std::string& target, mode_t mode, int access = O_WRONLY);

// Outcome of making a file that must not exist yet.
enum class NewFile { kMade, kExists, kFailed };

// Creates hostPath exclusively with the given permission bits and bytes,
// synced and read back before kMade is returned; on kFailed nothing is left.
NewFile WriteNewHostFile(const std::string& hostPath, std::string_view bytes, mode_t mode);

// The file a chain of symbolic links ends at (the path itself when it is no
// link); nullopt on a loop or when a link cannot be read.
std::optional<std::string> FollowLinks(std::string path);

// The directory of a host path ("." for a bare name, "/" at the root; on
// Windows a drive's root keeps its separator, "c:\\").
std::string DirectoryOf(const std::string& hostPath);
// dir and name with one separator between them.
std::string JoinHostPath(const std::string& dir, std::string_view name);

// Whether a host path names a directory (or a link to one).
bool IsHostDirectory(const std::string& hostPath);

// realpath(3) of an existing host path, or nullopt.
std::optional<std::string> RealHostPath(const std::string& hostPath);

// Writes every byte (a short write is continued); false on an error.
bool WriteAll(int fd, std::string_view bytes);
// Writes bytes over an open file from its start, cuts it to their length, syncs.
bool OverwriteWhole(int fd, std::string_view bytes);
// Writes what source makes, gathered into large writes; false when a write
// or the source fails (streamed_write.cpp).
bool WriteAllFrom(int fd, const ByteSource& source);
// What source makes, as one string; nullopt when it fails.
std::optional<std::string> Collect(const ByteSource& source);
// Reads from the descriptor's position to the end.
std::optional<std::string> ReadAll(int fd, std::size_t sizeHint);
// Syncs a directory so that a new name in it lasts. A file system that cannot
// sync directories, or a directory the user may not open, counts as synced.
bool SyncDirectory(const std::string& dir);

// A file with no name in directory dir (O_TMPFILE; flags add O_WRONLY or
// O_RDWR), so that a write killed before it is complete leaves nothing
// behind; -1 on failure, with unsupported set when the file system or
// kernel cannot make one.
int OpenUnnamedIn(const std::string& dir, int flags, mode_t mode, bool& unsupported);
// Gives an unnamed file the name path, which must not exist (EEXIST when
// it does). unsupported: it cannot be linked here (no /proc, no right to
// link by descriptor, no hard links).
bool LinkUnnamed(int fd, const std::string& path, bool& unsupported);

// Random lower-case letters and digits (names stay distinct even where they
// are compared without regard to case).
std::string RandomName(std::size_t length);

}  // namespace platform::internal
