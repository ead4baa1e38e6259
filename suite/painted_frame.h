#pragma once
// The 3-D decorations the dialogs paint themselves: two nested one-pixel
// rectangles along a control, light on the top and left, dark on the right
// and bottom (raised) or the other way round (sunken).
#include <optional>

#include "ui/dialog_host.h"

namespace suite {

inline constexpr ui::Rgb kButtonFace{192, 192, 192};
inline constexpr ui::Rgb kButtonShadow{128, 128, 128};
inline constexpr ui::Rgb kButtonHighlight{255, 255, 255};

enum class FrameLook { kRaised, kSunken };

// The outer rectangle on r's edge, the inner one a pixel inside. Each is
// drawn with the light pen from the bottom-left corner up and then right,
// with the dark pen down the right edge and then left along the bottom.
void DrawFrame(ui::Painter& painter, const ui::Rect& r, FrameLook look);

// Where a picture of the given size goes in area: centred on each axis where
// it is smaller than the area, at the area's edge where it is not.
ui::Point CentredIn(const ui::Rect& area, ui::Point size);

// The background of the painted dialogs for a kind of control: the button
// face behind buttons, static texts and the dialog itself; edit fields and
// lists keep the system's colours (nullopt).
std::optional<ui::Rgb> ButtonFaceBackground(ui::CtlColorKind kind);

}  // namespace suite
