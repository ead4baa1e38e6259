#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/file_snapshot.h"

namespace platform {

std::optional<std::string> ReadFileBytes(std::string_view path) {
  auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  int error = 0;
  return internal::ReadHostFile(*host, error);
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  // Host tables run to 100,000 lines and more: one allocation for the list.
  lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    std::size_t textEnd = end;
    if (!last && textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    lines.emplace_back(bytes, start, textEnd - start);
    start = last ? end : end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
  internal::ForgetLastWrite();
  auto host = ToHostPath(path);
  return host && internal::ReplaceHostFile(*host, bytes);
}

std::string_view FirstLineEnd(std::string_view bytes) {
  const std::size_t end = bytes.find('\n');
  if (end != std::string_view::npos && (end == 0 || bytes[end - 1] != '\r')) return "\n";
  return "\r\n";
}

namespace {

// One line of a file: its text and its end ("", "\n" or "\r\n").
struct FileLine {
  std::string_view text, end;
};

// Calls visit(FileLine) for each line of bytes.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::size_t textEnd = end;
    if (!last && textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    const std::size_t next = last ? end : end + 1;
    visit(FileLine{bytes.substr(start, textEnd - start), bytes.substr(textEnd, next - textEnd)});
    start = next;
  }
}

}  // namespace

std::string JoinLinesKeepingEnds(std::string_view oldBytes, const std::vector<std::string>& lines) {
  const std::string_view newEnd = FirstLineEnd(oldBytes);
  // Most files use one end throughout: then only the last line needs a look.
  bool uniform = true;
  FileLine lastOld;
  ForEachLine(oldBytes, [&](const FileLine& line) {
    if (!lastOld.end.empty() && lastOld.end != line.end && !line.end.empty()) uniform = false;
    if (lastOld.end.empty() && lastOld.text.data() != nullptr) uniform = false;
    lastOld = line;
  });

  // Otherwise the old file's ends by line text, in file order; a cursor per
  // text hands each out once.
  struct Ends {
    std::vector<std::string_view> ends;
    std::size_t used = 0;
  };
  std::unordered_map<std::string_view, Ends> byText;
  if (!uniform) ForEachLine(oldBytes, [&](const FileLine& line) { byText[line.text].ends.push_back(line.end); });

  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    std::string_view end = newEnd;
    if (!uniform) {
      const auto found = byText.find(lines[i]);
      if (found != byText.end() && found->second.used < found->second.ends.size()) {
        end = found->second.ends[found->second.used++];
      }
    } else if (last && lastOld.end.empty() && lines[i] == lastOld.text) {
      end = {};
    }
    // Only the very last line may go without an end.
    if (end.empty() && !last) end = newEnd;
    // A text ending in CR keeps it only before a CR LF: before a lone LF the
    // pair would read back as the end.
    if (end == "\n" && !lines[i].empty() && lines[i].back() == '\r') end = "\r\n";
    bytes += lines[i];
    bytes += end;
  }
  return bytes;
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines, FileSnapshot* written) {
  internal::ForgetLastWrite();
  auto host = ToHostPath(path);
  if (!host) return false;
  int error = 0;
  // The old file gives the ends to keep; one that is there but cannot be
  // read is left alone rather than written in another form.
  const auto old = internal::ReadHostFile(*host, error);
  if (!old && error != ENOENT) return false;
  const std::string bytes = JoinLinesKeepingEnds(old ? *old : std::string(), lines);
  if (!internal::ReplaceHostFile(*host, bytes)) return false;
  if (written != nullptr) *written = SnapshotOfWritten(path, bytes);
  return true;
}

bool AppendTextLine(std::string_view path, std::string_view line) {
  internal::ForgetLastWrite();
  auto host = ToHostPath(path);
  if (!host) return false;
  int error = 0;
  auto bytes = internal::ReadHostFile(*host, error);
  if (!bytes) {
    if (error != ENOENT) return false;
    bytes.emplace();
  }
  const std::string_view end = FirstLineEnd(*bytes);
  // A last line without its line end would otherwise run into the new one.
  if (!bytes->empty() && bytes->back() != '\n') *bytes += end;
  *bytes += line;
  *bytes += end;
  // The whole file is replaced, so a failure leaves the old one whole.
  return internal::ReplaceHostFile(*host, *bytes);
}

}  // namespace platform
