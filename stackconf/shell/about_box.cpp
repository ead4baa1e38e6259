#include "stackconf/shell/about_box.h"

#include <array>
#include <string>

#include "resources/stackconf_ids.h"
#include "stackconf/shell/messages.h"

namespace stackconf {
namespace {

constexpr const char* kToolName = "Orv-Config";
constexpr const char* kVersion = "3.05";
constexpr const char* kRelease = "96.1.18";
constexpr const char* kDescription = "A graphical configuration tool.";
constexpr const char* kCopyright = "Copyright (c) 2026 Halvern";

constexpr const char* kPictureName = "IDB_ABOUTBMP";

constexpr ui::Rgb kPanelGrey{192, 192, 192};
constexpr ui::Rgb kShadowGrey{128, 128, 128};
constexpr ui::Rgb kHighlightWhite{255, 255, 255};

// One rectangle, corners inclusive: the light pen draws the left and top
// edges (from the bottom-left corner up, then right), the dark pen the right
// and bottom edges (down, then left).
void DrawBevel(ui::Painter& painter, int left, int top, int right, int bottom, ui::Rgb light,
               ui::Rgb dark) {
  painter.SetPen(light);
  painter.Line({left, bottom}, {left, top});
  painter.Line({left, top}, {right, top});
  painter.SetPen(dark);
  painter.Line({right, top}, {right, bottom});
  painter.Line({right, bottom}, {left, bottom});
}

// Two rectangles along a control: on its edge and one pixel inside.
void DrawFrame(ui::Painter& painter, const ui::Rect& r, ui::Rgb light, ui::Rgb dark) {
  const int right = r.right - 1;  // the rectangle's last pixel column
  const int bottom = r.bottom - 1;
  DrawBevel(painter, r.left, r.top, right, bottom, light, dark);
  DrawBevel(painter, r.left + 1, r.top + 1, right - 1, bottom - 1, light, dark);
}

void DrawPicture(ui::Dialog& dialog, ui::Painter& painter) {
  const auto size = painter.BitmapSize(kPictureName);
  if (!size) return;
  const ui::Rect area = dialog.ControlRect(IDC_ABOUT_PICTURE);
  // Centred in the picture area, or at its corner when it does not fit.
  const int x = area.Width() > size->x ? (area.Width() - size->x) / 2 : 0;
  const int y = area.Height() > size->y ? (area.Height() - size->y) / 2 : 0;
  painter.DrawBitmap(kPictureName, {area.left + x, area.top + y}, size->x, size->y);
}

void DrawFrames(ui::Dialog& dialog, ui::Painter& painter) {
  struct Look {
    int id;
    bool sunken;
  };
  constexpr std::array<Look, 5> kFrames{{{IDC_ABOUT_TOP_FRAME, false},
                                         {IDC_ABOUT_CONTACT_FRAME, false},
                                         {IDC_ABOUT_INNER_FRAME, true},
                                         {IDC_ABOUT_OUTER_FRAME, false},
                                         {IDC_ABOUT_PICTURE, false}}};
  for (const Look& frame : kFrames) {
    const ui::Rect r = dialog.ControlRect(frame.id);
    if (frame.sunken) {
      DrawFrame(painter, r, kShadowGrey, kHighlightWhite);
    } else {
      DrawFrame(painter, r, kHighlightWhite, kShadowGrey);
    }
  }
}

}  // namespace

std::string AboutVersionLine() {
  return FormatMessageText("%s Ver. %s Rel. %s", {kToolName, kVersion, kRelease}, 255);
}

void AboutDlgProc::OnInit(ui::Dialog& dialog) {
  dialog.SetText(IDC_ABOUT_VERSION, AboutVersionLine());
  dialog.SetText(IDC_ABOUT_DESCRIPTION, kDescription);
  dialog.SetText(IDC_ABOUT_COPYRIGHT, kCopyright);
  dialog.CenterOverOwner();
}

void AboutDlgProc::OnCommand(ui::Dialog& dialog, int /*id*/, int /*code*/) {
  // Enter and Escape reach here through the two zero-size buttons.
  dialog.End(0);
}

void AboutDlgProc::OnMouseDown(ui::Dialog& dialog, ui::MouseButton /*button*/, ui::Point /*at*/) {
  dialog.End(0);
}

void AboutDlgProc::OnPaint(ui::Dialog& dialog, ui::Painter& painter) {
  DrawPicture(dialog, painter);
  DrawFrames(dialog, painter);
}

std::optional<ui::Rgb> AboutDlgProc::OnCtlColor(ui::Dialog& /*dialog*/, ui::CtlColorKind kind) {
  switch (kind) {
    case ui::CtlColorKind::kButton:
    case ui::CtlColorKind::kDialog:
    case ui::CtlColorKind::kStatic:
      return kPanelGrey;
    default:
      return std::nullopt;
  }
}

bool AboutDlgProc::OnClose(ui::Dialog& dialog) {
  dialog.End(0);
  // Handled here: the box has ended, so no Cancel command must follow.
  return true;
}

void OpenAboutBox(ui::Host& host, ui::Dialog& owner) {
  AboutDlgProc proc;
  host.RunModal("ABOUT", proc, &owner);
}

}  // namespace stackconf
