#include "ui/embedded_files.h"

#include <vector>

#include "platform/ascii_case.h"

namespace ui {
namespace {

// Built on first use, so registrations from other translation units may
// run in any order during start-up.
std::vector<EmbeddedFileEntry>& Registry() {
  static std::vector<EmbeddedFileEntry> entries;
  return entries;
}

// Files are embedded under their bare names; a name given with folders
// ("stackconf\\about.bmp") is looked up by its last part.
std::string_view BareName(std::string_view name) {
  const auto slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

EmbeddedFileRegistration::EmbeddedFileRegistration(const EmbeddedFileEntry* entries,
                                                   std::size_t count) {
  Registry().insert(Registry().end(), entries, entries + count);
}

std::optional<std::string_view> EmbeddedFile(std::string_view name) {
  const std::string_view bare = BareName(name);
  for (const auto& entry : Registry()) {
    if (platform::ascii::EqualNoCase(entry.name, bare)) return std::string_view(entry.data, entry.size);
  }
  return std::nullopt;
}

}  // namespace ui
