/*
 * Records drawing as a list of operations instead of making pixels. Line, FillRect and DrawBitmap
 * append to ops_ in call order, and TakeOps hands the list over. A line takes a copy of the
 * current pen, so a later SetPen leaves recorded lines as they were. Bitmap sizes come from the
 * header of the embedded file that the resource entry names.
 */
#include "ui/script/script_painter.h"

#include <cstdint>
#include <cstdlib>

#include "platform/ascii_case.h"
#include "ui/embedded_files.h"

namespace ui::script {
namespace {

// Goes from the highest byte down; the caller must have checked that at + size lies within bytes.
// The bytes 28 00 00 00 give 40.
uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<Point> BitmapFileSize(std::string_view bytes) {
  constexpr std::size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 12 || bytes.substr(0, 2) != "BM") return std::nullopt;
  const uint32_t infoSize = Little(bytes, kFileHeader, 4);
  // The 12-byte core header holds width and height as 16-bit numbers, at file offsets 18 and 20.
  if (infoSize == 12) {
    return Point{static_cast<int>(Little(bytes, kFileHeader + 4, 2)),
                 static_cast<int>(Little(bytes, kFileHeader + 6, 2))};
  }
  if (infoSize < 40 || bytes.size() < kFileHeader + infoSize) return std::nullopt;
  const auto width = static_cast<int32_t>(Little(bytes, kFileHeader + 4, 4));
  const auto height = static_cast<int32_t>(Little(bytes, kFileHeader + 8, 4));
  // A negative height is a bitmap stored top row first.
  if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  // abs cannot overflow here, since INT32_MIN was refused above; a stored height of -200 gives
  // 200.
  return Point{width, std::abs(height)};
}

void ScriptPainter::Line(Point from, Point to) {
  PaintOp op;
  op.kind = PaintOp::Kind::kLine;
  op.colour = pen_;
  op.from = from;
  op.to = to;
  ops_.push_back(std::move(op));
}

void ScriptPainter::FillRect(Rect r, Rgb colour) {
  PaintOp op;
  op.kind = PaintOp::Kind::kFill;
  op.colour = colour;
  op.rect = r;
  ops_.push_back(std::move(op));
}

std::optional<Point> ScriptPainter::BitmapSize(std::string_view bitmapName) {
  const auto entry = resources_.bitmaps.find(platform::ascii::ToUpper(bitmapName));
  if (entry == resources_.bitmaps.end()) return std::nullopt;
  const auto bytes = EmbeddedFile(entry->second);
  return bytes ? BitmapFileSize(*bytes) : std::nullopt;
}

void ScriptPainter::DrawBitmap(std::string_view bitmapName, Point at, int width, int height) {
  if (!BitmapSize(bitmapName) || width <= 0 || height <= 0) return;
  PaintOp op;
  op.kind = PaintOp::Kind::kBitmap;
  op.from = at;
  op.rect = {0, 0, width, height};
  op.bitmap = std::string(bitmapName);
  ops_.push_back(std::move(op));
}

}  // namespace ui::script
