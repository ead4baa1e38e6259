/*
 * Draws lines, filled rectangles and bitmaps for a dialog procedure straight onto the QPainter it
 * was given, fetching pictures by name from the shared image resources. Both are held by
 * reference, so they must outlive this object. The constructor's black pen stays in force until
 * SetPen replaces it.
 */
#include "ui/qt/qt_painter.h"

#include <cmath>
#include <cstdlib>

#include "ui/qt/image_resources.h"

namespace ui::qthost {

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QtPainter::QtPainter(QPainter& painter, ImageResources& images) : painter_(painter), images_(images) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(Qt::black, 0));  // a one-pixel pen, as the stock black pen
}

void QtPainter::SetPen(Rgb colour) { painter_.setPen(QPen(ToQColor(colour), 0)); }

void QtPainter::Line(Point from, Point to) {
  // As LineTo: every pixel from the start up to, not including, the end.
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  const QPoint start(from.x, from.y);
  if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
    // Straight and diagonal lines: one pixel per step, exactly.
    const QPoint last(to.x - dx / steps, to.y - dy / steps);
    // drawLine includes both ends, so the line stops one step short: from (0,0) to (5,0) steps is
    // 5 and the last pixel is (4,0).
    painter_.drawLine(start, last);
    return;
  }
  for (int i = 0; i < steps; ++i) {
    // Halves round away from zero: (0,0) to (4,2) sets (0,0), (1,1), (2,1) and (3,2).
    const int x = from.x + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
    const int y = from.y + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
    painter_.drawPoint(x, y);
  }
}

void QtPainter::FillRect(Rect r, Rgb colour) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(colour));
}

std::optional<Point> QtPainter::BitmapSize(std::string_view bitmapName) {
  const QImage image = images_.Bitmap(bitmapName);
  if (image.isNull()) return std::nullopt;
  return Point{image.width(), image.height()};
}

void QtPainter::DrawBitmap(std::string_view bitmapName, Point at, int width, int height) {
  const QImage image = images_.Bitmap(bitmapName);
  if (image.isNull() || width <= 0 || height <= 0) return;
  painter_.drawImage(QPoint(at.x, at.y), image, QRect(0, 0, width, height));
}

}  // namespace ui::qthost
