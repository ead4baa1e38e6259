#pragma once
// Text files: read whole, line by line (CR LF and LF both end a line); written
// with CR LF. A whole-file write goes to a new file beside the old one that is
// then renamed over it, so a failure never leaves a half-written file; the old
// file keeps its permission bits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileAccess {
  kNormal,   // a new file gets the usual permissions (umask)
  kPrivate,  // a new file is readable and writable by its owner only
};

// Every line without its line end; a last line without one is kept. nullopt
// when the file cannot be opened. Paths go through ToHostPath.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);
std::optional<std::string> ReadFileBytes(std::string_view path);

// Writes each line followed by CR LF, replacing the file atomically.
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    FileAccess access = FileAccess::kNormal);
bool WriteFileAtomic(std::string_view path, std::string_view bytes,
                     FileAccess access = FileAccess::kNormal);
// Appends one line and CR LF (creating the file when needed).
bool AppendTextLine(std::string_view path, std::string_view line);

// Splits a line the way a read with a buffer of limit+1 bytes (fgets) would:
// pieces of at most limit characters.
std::vector<std::string> SplitIntoPieces(std::string_view line, std::size_t limit);

}  // namespace platform
