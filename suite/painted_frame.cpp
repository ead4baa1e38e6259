/*
 * Paints a two-pixel frame as two nested bevels, works out where a picture sits in an area, and
 * picks the background colour for a kind of control.
 */
#include "suite/painted_frame.h"

namespace suite {
namespace {

// One rectangle, corners inclusive.
void DrawBevel(ui::Painter& painter, int left, int top, int right, int bottom, ui::Rgb light,
               ui::Rgb dark) {
  painter.SetPen(light);
  painter.Line({left, bottom}, {left, top});
  painter.Line({left, top}, {right, top});
  painter.SetPen(dark);
  painter.Line({right, top}, {right, bottom});
  painter.Line({right, bottom}, {left, bottom});
}

// Halving rounds down, so an odd pixel goes to the far side: area 11 and size 4 give 3, leaving 4
// after it.
int CentredOffset(int area, int size) { return area > size ? (area - size) / 2 : 0; }

}  // namespace

void DrawFrame(ui::Painter& painter, const ui::Rect& r, FrameLook look) {
  const ui::Rgb light = look == FrameLook::kRaised ? kButtonHighlight : kButtonShadow;
  const ui::Rgb dark = look == FrameLook::kRaised ? kButtonShadow : kButtonHighlight;
  const int right = r.right - 1;  // the rectangle's last pixel column
  const int bottom = r.bottom - 1;
  DrawBevel(painter, r.left, r.top, right, bottom, light, dark);
  // For a rectangle from 0 to 10 on both axes, the outer bevel has its corners at 0 and 9 and this
  // one at 1 and 8.
  DrawBevel(painter, r.left + 1, r.top + 1, right - 1, bottom - 1, light, dark);
}

ui::Point CentredIn(const ui::Rect& area, ui::Point size) {
  return {area.left + CentredOffset(area.Width(), size.x),
          area.top + CentredOffset(area.Height(), size.y)};
}

std::optional<ui::Rgb> ButtonFaceBackground(ui::CtlColorKind kind) {
  switch (kind) {
    case ui::CtlColorKind::kButton:
    case ui::CtlColorKind::kDialog:
    case ui::CtlColorKind::kStatic:
      return kButtonFace;
    default:
      return std::nullopt;
  }
}

}  // namespace suite
