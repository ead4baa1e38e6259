#pragma once
// Text files: read whole, line by line (CR LF and LF both end a line);
// written back with the file's own line ends, CR LF for a new file.
//
// Every write here (and every other write of platform/) replaces the file
// whole and follows these rules:
// - Only a file the user may write is replaced: a write permission bit must
//   be set and access(W_OK) must allow it, so a read-only file is refused
//   even to root.
// - The new bytes go to a new file beside the old one that is renamed over
//   it (a file with no name until it is whole, where the file system can
//   make one; a temporary a killed write left is removed by the next write
//   of that file), so a failure never leaves a half-written or missing file, when the
//   new file can keep everything: a regular file with one link whose owner,
//   group and mode it can be given. Otherwise (several links, an owner or
//   group that cannot be given, a directory the user may not write) the file
//   is rewritten in place, so links, owner and group stay; a failed rewrite
//   puts the old bytes back, and one killed in the middle is put back (or
//   kept, when it had finished) by the next read or write of the file, from
//   the rollback journal written first (platform/rollback_journal.h).
// - A symbolic link stays a link: the file it leads to is written.
// - A file marked private (platform/private_files.h) is created or left
//   readable and writable by its owner only; any other new file gets the
//   usual permissions (umask), an old one keeps its mode.
// Windows build: the same steps over the Win32 calls. The write bits are
// the read-only attribute and the file's ACL (tried by opening it for
// writing); the new file always gets a name (Windows has no unnamed
// files) and is renamed over the old one by MoveFileEx with write-through;
// a file with several hard links is rewritten in place; there are no
// owners, groups or symbolic links to keep.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"

namespace platform {

struct FileSnapshot;  // platform/file_snapshot.h

// Every line without its line end; a last line without one is kept. nullopt
// when the file cannot be opened. Paths go through ToHostPath.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);
std::optional<std::string> ReadFileBytes(std::string_view path);
// The lines of a file's bytes, as ReadTextLines gives them.
std::vector<std::string> SplitTextLines(const std::string& bytes);

// The end of the first line of bytes ("\n" or "\r\n"); CR LF when it has
// none (a new, empty or one-line file). New lines of a file take this end.
std::string_view FirstLineEnd(std::string_view bytes);

// lines as the bytes of a file that held oldBytes, in the file's own form:
// a line the old file holds keeps that line's end (equal lines are matched
// in file order, each once), so an unchanged list gives the old bytes back;
// any other line takes FirstLineEnd(oldBytes). The last line goes without an
// end only when it is the old file's last line, unchanged, that had none.
std::string JoinLinesKeepingEnds(std::string_view oldBytes, const std::vector<std::string>& lines);

// Writes lines in place of the file, keeping its line ends (JoinLinesKeepingEnds);
// written, when given, gets the snapshot of the file as written.
[[nodiscard]] bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    FileSnapshot* written = nullptr);
[[nodiscard]] bool WriteFileAtomic(std::string_view path, std::string_view bytes);
// The same replace with the bytes made as they are written (large buffered
// writes straight to the new file); false also when the source fails.
[[nodiscard]] bool WriteFileAtomicFrom(std::string_view path, const ByteSource& source);
// Whether this thread's last whole-file write (any of the writes here, a
// profile or registry write over the file calls) failed only after its new
// bytes were in place: the sync that makes them last failed, so the file
// holds them but they may not be safe on disk yet. False after a write that
// succeeded or left the old file.
bool LastWriteMayNotBeOnDisk();
// Whether this thread's last whole-file write (as above, and the copies of
// platform/file_copies.h) failed and could not undo what it had done: the
// old bytes of a file rewritten in place could not be put back (the next
// program of the suite to start, or to read the file, puts them back), or a
// file it made (a kept copy) could not be removed. The old file may then not
// be as it was, and the user must be told so. False after a write that
// succeeded or left everything as it was.
bool LastWriteMayHaveChangedOld();
// Appends one line with the file's first line end (creating the file, with
// CR LF, when needed).
[[nodiscard]] bool AppendTextLine(std::string_view path, std::string_view line);

}  // namespace platform
