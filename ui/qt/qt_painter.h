#pragma once
// The painter a dialog procedure draws with during OnPaint, over QPainter.
#include <QPainter>

#include "ui/dialog_host.h"

namespace ui::qthost {

class ImageResources;

class QtPainter final : public Painter {
 public:
  QtPainter(QPainter& painter, ImageResources& images);

  void SetPen(Rgb colour) override;
  void Line(Point from, Point to) override;
  void FillRect(Rect r, Rgb colour) override;
  std::optional<Point> BitmapSize(std::string_view bitmapName) override;
  void DrawBitmap(std::string_view bitmapName, Point at, int width, int height) override;

 private:
  QPainter& painter_;
  ImageResources& images_;
};

QColor ToQColor(Rgb colour);

}  // namespace ui::qthost
