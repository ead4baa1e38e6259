/*
 * Loads icons, bitmaps and cursors by resource name. Each named getter turns the name into a key,
 * looks in its cache, and otherwise goes through FileBytes from the script's table to the embedded
 * file and hands the bytes to Qt's readers. Failed loads are cached as null results too, so a
 * missing image is not tried again. The resource script is held by reference and must outlive the
 * object, and QPixmap needs an existing QGuiApplication.
 */
#include "ui/qt/image_resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include "platform/ascii_case.h"
#include "ui/embedded_files.h"

namespace ui::qthost {
namespace {

std::optional<QByteArray> FileBytes(const std::map<std::string, std::string>& table,
                                    std::string_view name) {
  const auto entry = table.find(ResourceKey(name));
  if (entry == table.end()) return std::nullopt;
  const auto bytes = EmbeddedFile(entry->second);
  if (!bytes) return std::nullopt;
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// Every image of an icon or cursor file, through Qt's ICO reader.
std::vector<QImage> ReadAllImages(const QByteArray& bytes, const char* format) {
  std::vector<QImage> images;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Reads before the first jump, since the reader starts on the first image; an unreadable image
  // ends the loop but keeps those read so far.
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    images.push_back(std::move(image));
  } while (reader.jumpToNextImage());
  return images;
}

// Little-endian: bytes 2 and 1 give 2 + 256 = 258. The caller must make sure that at + 1 is still
// inside the bytes; the unsigned casts keep values above 127 from turning negative.
unsigned Word(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

std::string ResourceKey(std::string_view name) { return platform::ascii::ToUpper(name); }

QIcon ImageResources::Icon(std::string_view name) {
  const std::string key = ResourceKey(name);
  if (auto found = icons_.find(key); found != icons_.end()) return found->second;
  QIcon icon;
  if (const auto bytes = FileBytes(resources_.icons, key)) {
    for (const QImage& image : ReadAllImages(*bytes, "ico")) icon.addPixmap(QPixmap::fromImage(image));
  }
  icons_[key] = icon;
  return icon;
}

QImage ImageResources::Bitmap(std::string_view name) {
  const std::string key = ResourceKey(name);
  if (auto found = bitmaps_.find(key); found != bitmaps_.end()) return found->second;
  QImage image;
  if (const auto bytes = FileBytes(resources_.bitmaps, key)) {
    image = QImage::fromData(*bytes, "BMP");
  }
  bitmaps_[key] = image;
  return image;
}

std::optional<QCursor> ImageResources::Cursor(std::string_view name) {
  const std::string key = ResourceKey(name);
  if (auto found = cursors_.find(key); found != cursors_.end()) return found->second;
  std::optional<QCursor> cursor;
  if (const auto bytes = FileBytes(resources_.cursors, key)) {
    cursor = CursorFromCurFile(std::string_view(bytes->constData(), bytes->size()));
  }
  cursors_[key] = cursor;
  return cursor;
}

QIcon ImageResources::ApplicationIcon() {
  if (resources_.icons.empty()) return {};
  // The table is a map, so this is the smallest key in sort order, not the first entry written in
  // the script.
  return Icon(resources_.icons.begin()->first);
}

std::optional<QCursor> CursorFromCurFile(std::string_view bytes) {
  // ICONDIR (reserved 0, type 2 = cursor, count) and the first entry, whose
  // planes and bit-count fields hold the hot spot in a cursor file.
  constexpr std::size_t kDirSize = 6;
  constexpr std::size_t kEntrySize = 16;
  // The size test comes first: 22 bytes, the header and one entry, must exist before the fields
  // below are read.
  if (bytes.size() < kDirSize + kEntrySize || Word(bytes, 0) != 0 || Word(bytes, 2) != 2 ||
      Word(bytes, 4) == 0) {
    return std::nullopt;
  }
  const int hotX = static_cast<int>(Word(bytes, kDirSize + 4));
  const int hotY = static_cast<int>(Word(bytes, kDirSize + 6));
  const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  std::vector<QImage> images = ReadAllImages(data, "cur");
  if (images.empty()) {
    // A reader without cursor support still reads the same layout as an icon.
    QByteArray asIcon = data;
    // Turns type 2 into 1; the check above has shown the high byte to be zero, and data itself
    // stays unchanged.
    asIcon[2] = 1;
    images = ReadAllImages(asIcon, "ico");
  }
  if (images.empty()) return std::nullopt;
  const QImage& image = images.front();
  // A hot spot past the edge is pulled back to the last pixel: 40 on a width of 32 becomes 31.
  return QCursor(QPixmap::fromImage(image), std::min(hotX, image.width() - 1),
                 std::min(hotY, image.height() - 1));
}

}  // namespace ui::qthost
