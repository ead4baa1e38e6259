/*
 * Draws lines, fills and bitmaps with GDI on a DC that belongs to the caller and must outlive the
 * painter. The constructor saves the DC's pen and the destructor puts it back; in between, SetPen
 * swaps in pens that the painter owns. Bitmap handles come from the host and are not deleted here.
 */
#include "ui/win32/gdi_painter.h"

#include "ui/win32/win32_host.h"

namespace ui::win32host {

COLORREF ToColorRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

GdiPainter::GdiPainter(HDC dc, Win32Host& host)
    : dc_(dc), host_(host), originalPen_(SelectObject(dc, GetStockObject(BLACK_PEN))) {}

GdiPainter::~GdiPainter() {
  // Our pen must leave the DC first, because GDI does not delete a pen that is still selected.
  SelectObject(dc_, originalPen_);
  if (pen_ != nullptr) DeleteObject(pen_);
}

void GdiPainter::SetPen(Rgb colour) {
  const HPEN pen = CreatePen(PS_SOLID, 0, ToColorRef(colour));
  // On failure the previous pen stays selected and pen_ still matches it.
  if (pen == nullptr) return;
  // The new pen goes in before the old one is deleted, so the DC does not hold a deleted pen.
  SelectObject(dc_, pen);
  if (pen_ != nullptr) DeleteObject(pen_);
  pen_ = pen;
}

void GdiPainter::Line(Point from, Point to) {
  // LineTo leaves out the end point itself.
  MoveToEx(dc_, from.x, from.y, nullptr);
  LineTo(dc_, to.x, to.y);
}

void GdiPainter::FillRect(Rect r, Rgb colour) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const HBRUSH brush = CreateSolidBrush(ToColorRef(colour));
  const RECT area{r.left, r.top, r.right, r.bottom};
  ::FillRect(dc_, &area, brush);
  DeleteObject(brush);
}

std::optional<Point> GdiPainter::BitmapSize(std::string_view bitmapName) {
  const HBITMAP bitmap = host_.Bitmap(bitmapName);
  BITMAP info{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) return std::nullopt;
  return Point{info.bmWidth, info.bmHeight};
}

void GdiPainter::DrawBitmap(std::string_view bitmapName, Point at, int width, int height) {
  const HBITMAP bitmap = host_.Bitmap(bitmapName);
  if (bitmap == nullptr || width <= 0 || height <= 0) return;
  const HDC source = CreateCompatibleDC(dc_);
  const HGDIOBJ original = SelectObject(source, bitmap);
  BitBlt(dc_, at.x, at.y, width, height, source, 0, 0, SRCCOPY);
  // Taking the bitmap out frees it for the next draw: GDI lets a bitmap be selected into one DC at
  // a time.
  SelectObject(source, original);
  DeleteDC(source);
}

}  // namespace ui::win32host
