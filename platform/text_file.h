#pragma once
// Text files: read whole, line by line (CR LF and LF both end a line); written
// with CR LF.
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
//   puts the old bytes back.
// - A symbolic link stays a link: the file it leads to is written.
// - A file marked private (platform/private_files.h) is created or left
//   readable and writable by its owner only; any other new file gets the
//   usual permissions (umask), an old one keeps its mode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every line without its line end; a last line without one is kept. nullopt
// when the file cannot be opened. Paths go through ToHostPath.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);
std::optional<std::string> ReadFileBytes(std::string_view path);

// Writes each line followed by CR LF in place of the file.
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines);
bool WriteFileAtomic(std::string_view path, std::string_view bytes);
// Appends one line and CR LF (creating the file when needed).
bool AppendTextLine(std::string_view path, std::string_view line);

}  // namespace platform
