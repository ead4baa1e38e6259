#pragma once
// The font of a dialog and its base units, from which every template
// coordinate (dialog units) becomes pixels the way Windows computes them:
// x unit = average character width / 4, y unit = character height / 8.
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

namespace ui::qthost {

// The family that stands in for the Windows dialog faces ("MS Sans Serif",
// "MS Shell Dlg", "Helv", ...). Its condensed form at 11 pixels has the
// base units of MS Sans Serif 8 (6 x 13), so dialogs keep their Windows size.
inline constexpr const char* kDialogFamily = "DejaVu Sans Condensed";
inline constexpr const char* kDialogFallbackFamily = "DejaVu Sans";

struct DialogFont {
  QFont font;
  int baseX = 6;   // average character width, pixels
  int baseY = 13;  // character height, pixels

  int MapX(int dialogUnits) const;
  int MapY(int dialogUnits) const;
  QRect Map(int x, int y, int cx, int cy) const;
};

// The font for a template's FONT statement (point size at 96 dots per inch).
DialogFont MakeDialogFont(std::string_view faceName, int pointSize);

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);

}  // namespace ui::qthost
