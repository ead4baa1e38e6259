#pragma once
// Painting in the script host: there are no pixels, so a paint keeps the
// list of what the procedure drew, and bitmap sizes come from the bitmap
// files themselves, as the program would find them on screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_host.h"

namespace ui::script {

struct PaintOp {
  enum class Kind { kLine, kFill, kBitmap };
  Kind kind = Kind::kLine;
  Rgb colour;           // the pen of a line, the colour of a fill
  Point from, to;       // a line (its end point not drawn); a bitmap's place in from
  Rect rect;            // a fill; a bitmap's copied size as its width and height
  std::string bitmap;   // a bitmap's resource name
};

// The size in pixels of a Windows bitmap file (BITMAPINFOHEADER or the older
// BITMAPCOREHEADER), or nullopt when the bytes are not one.
std::optional<Point> BitmapFileSize(std::string_view bytes);

class ScriptPainter final : public Painter {
 public:
  explicit ScriptPainter(const ResourceScript& resources) : resources_(resources) {}

  void SetPen(Rgb colour) override { pen_ = colour; }
  void Line(Point from, Point to) override;
  void FillRect(Rect r, Rgb colour) override;
  std::optional<Point> BitmapSize(std::string_view bitmapName) override;
  void DrawBitmap(std::string_view bitmapName, Point at, int width, int height) override;

  std::vector<PaintOp> TakeOps() { return std::move(ops_); }

 private:
  const ResourceScript& resources_;
  Rgb pen_;  // black, as the stock pen
  std::vector<PaintOp> ops_;
};

}  // namespace ui::script
