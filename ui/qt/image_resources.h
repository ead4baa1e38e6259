#pragma once
// Icons, bitmaps and cursors named by the resource script, loaded from the
// files embedded in the program and kept once loaded.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/resource_script.h"

namespace ui::qthost {

class ImageResources {
 public:
  explicit ImageResources(const ResourceScript& resources) : resources_(resources) {}

  // Null icon / image / nullopt when the entry or its file is missing or unreadable.
  QIcon Icon(std::string_view name);
  QImage Bitmap(std::string_view name);
  std::optional<QCursor> Cursor(std::string_view name);
  // The program's own icon for its windows: the first icon entry, if any.
  QIcon ApplicationIcon();

 private:
  const ResourceScript& resources_;
  std::map<std::string, QIcon> icons_;
  std::map<std::string, QImage> bitmaps_;
  std::map<std::string, std::optional<QCursor>> cursors_;
};

// A cursor from the bytes of a .cur file: the image (through Qt's reader)
// and the hot spot from the file's directory. nullopt when unreadable.
std::optional<QCursor> CursorFromCurFile(std::string_view bytes);

// The key of a resource name in the script's tables: upper case.
std::string ResourceKey(std::string_view name);

}  // namespace ui::qthost
