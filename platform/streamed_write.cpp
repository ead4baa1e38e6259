// Writing bytes made piece by piece: pieces are gathered into writes of a
// megabyte, and a piece that big goes out as it is.
#include <optional>
#include <string>

#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/text_file.h"

namespace platform {
namespace internal {

bool WriteAllFrom(int fd, const ByteSource& source) {
  constexpr std::size_t kGathered = std::size_t{1} << 20;
  std::string gathered;
  gathered.reserve(kGathered);
  const bool made = source([&](std::string_view piece) {
    if (gathered.size() + piece.size() > kGathered) {
      if (!WriteAll(fd, gathered)) return false;
      gathered.clear();
    }
    if (piece.size() >= kGathered) return WriteAll(fd, piece);
    gathered.append(piece);
    return true;
  });
  return made && WriteAll(fd, gathered);
}

std::optional<std::string> Collect(const ByteSource& source) {
  std::string bytes;
  if (!source([&](std::string_view piece) {
        bytes.append(piece);
        return true;
      })) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace internal

bool WriteFileAtomicFrom(std::string_view path, const ByteSource& source) {
  internal::ForgetLastWrite();
  const auto host = ToHostPath(path);
  return host && internal::ReplaceHostFileFrom(*host, source);
}

}  // namespace platform
