#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"

namespace platform {

std::optional<std::string> ReadFileBytes(std::string_view path) {
  auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  int error = 0;
  return internal::ReadHostFile(*host, error);
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  // Host tables run to 100,000 lines and more: one allocation for the list.
  lines.reserve(static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes->size();
    std::size_t textEnd = end;
    if (!last && textEnd > start && (*bytes)[textEnd - 1] == '\r') --textEnd;
    lines.emplace_back(*bytes, start, textEnd - start);
    start = last ? end : end + 1;
  }
  return lines;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
  auto host = ToHostPath(path);
  return host && internal::ReplaceHostFile(*host, bytes);
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return WriteFileAtomic(path, bytes);
}

bool AppendTextLine(std::string_view path, std::string_view line) {
  auto host = ToHostPath(path);
  if (!host) return false;
  int error = 0;
  auto bytes = internal::ReadHostFile(*host, error);
  if (!bytes) {
    if (error != ENOENT) return false;
    bytes.emplace();
  }
  // A last line without its line end would otherwise run into the new one.
  if (!bytes->empty() && bytes->back() != '\n') *bytes += "\r\n";
  *bytes += line;
  *bytes += "\r\n";
  // The whole file is replaced, so a failure leaves the old one whole.
  return internal::ReplaceHostFile(*host, *bytes);
}

}  // namespace platform
