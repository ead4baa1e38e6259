#pragma once
// Files compiled into a program (resource scripts, icons, bitmaps, cursors).
// The build generates one registration per program; see cmake/EmbedFiles.cmake.
#include <cstddef>
#include <optional>
#include <string_view>

namespace ui {

struct EmbeddedFileEntry {
  const char* name;
  const char* data;
  std::size_t size;
};

// A static object of this type in a generated source adds its files to the
// process-wide list.
class EmbeddedFileRegistration {
 public:
  EmbeddedFileRegistration(const EmbeddedFileEntry* entries, std::size_t count);
};

// The bytes of an embedded file, found by file name without regard to case.
std::optional<std::string_view> EmbeddedFile(std::string_view name);

}  // namespace ui
