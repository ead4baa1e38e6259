#pragma once
// The procedure's drawing during WM_PAINT, with GDI on the paint DC.
#include "ui/win32/windows_api.h"

#include "ui/dialog_host.h"

namespace ui::win32host {

class Win32Host;

class GdiPainter final : public Painter {
 public:
  GdiPainter(HDC dc, Win32Host& host);
  ~GdiPainter() override;
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  void SetPen(Rgb colour) override;
  void Line(Point from, Point to) override;
  void FillRect(Rect r, Rgb colour) override;
  std::optional<Point> BitmapSize(std::string_view bitmapName) override;
  void DrawBitmap(std::string_view bitmapName, Point at, int width, int height) override;

 private:
  HDC dc_;
  Win32Host& host_;
  HPEN pen_ = nullptr;  // the pen set last, while selected
  HGDIOBJ originalPen_;
};

COLORREF ToColorRef(Rgb colour);

}  // namespace ui::win32host
