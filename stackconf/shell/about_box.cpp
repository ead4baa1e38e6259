/*
 * Fills, paints and ends a small modal box. OpenAboutBox runs the dialog with a procedure object
 * that keeps no state of its own. The texts are set once when the dialog opens, while the picture
 * and frames are drawn again at each paint, placed by the rectangles of the dialog's controls.
 */
#include "stackconf/shell/about_box.h"

#include <array>
#include <string>

#include "resources/stackconf_ids.h"
#include "suite/message_format.h"
#include "suite/painted_frame.h"

namespace stackconf {
namespace {

constexpr const char* kToolName = "Orv-Config";
constexpr const char* kVersion = "3.05";
constexpr const char* kRelease = "96.1.18";
constexpr const char* kDescription = "A graphical configuration tool.";
constexpr const char* kCopyright = "Copyright (c) 2026 Halvern";

constexpr const char* kPictureName = "IDB_ABOUTBMP";
constexpr std::size_t kVersionLineLimit = 255;

// Without a bitmap size there is nothing to centre, so the picture is left out and the frames are
// still drawn. The width and height passed on are the bitmap's own, so it is not stretched to the
// control.
void DrawPicture(ui::Dialog& dialog, ui::Painter& painter) {
  const auto size = painter.BitmapSize(kPictureName);
  if (!size) return;
  const ui::Point at = suite::CentredIn(dialog.ControlRect(IDC_ABOUT_PICTURE), *size);
  painter.DrawBitmap(kPictureName, at, size->x, size->y);
}

void DrawFrames(ui::Dialog& dialog, ui::Painter& painter) {
  struct Frame {
    int id;
    suite::FrameLook look;
  };
  constexpr std::array<Frame, 5> kFrames{{{IDC_ABOUT_TOP_FRAME, suite::FrameLook::kRaised},
                                          {IDC_ABOUT_CONTACT_FRAME, suite::FrameLook::kRaised},
                                          {IDC_ABOUT_INNER_FRAME, suite::FrameLook::kSunken},
                                          {IDC_ABOUT_OUTER_FRAME, suite::FrameLook::kRaised},
                                          {IDC_ABOUT_PICTURE, suite::FrameLook::kRaised}}};
  for (const Frame& frame : kFrames) suite::DrawFrame(painter, dialog.ControlRect(frame.id), frame.look);
}

}  // namespace

std::string AboutVersionLine() {
  // The values must stand in the order of the %s marks; the result has 33 characters, well within
  // the limit of 255.
  return suite::FormatMessageText("%s Ver. %s Rel. %s", {kToolName, kVersion, kRelease},
                                  kVersionLineLimit);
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
  // The picture goes first, so that the frame around IDC_ABOUT_PICTURE is drawn over it where they
  // overlap.
  DrawPicture(dialog, painter);
  DrawFrames(dialog, painter);
}

std::optional<ui::Rgb> AboutDlgProc::OnCtlColor(ui::Dialog& /*dialog*/, ui::CtlColorKind kind) {
  return suite::ButtonFaceBackground(kind);
}

bool AboutDlgProc::OnClose(ui::Dialog& dialog) {
  dialog.End(0);
  // Handled here: the box has ended, so no Cancel command must follow.
  return true;
}

void OpenAboutBox(ui::Host& host, ui::Dialog& owner) {
  // The procedure is a local, so it lasts until RunModal returns.
  AboutDlgProc proc;
  host.RunModal("ABOUT", proc, &owner);
}

}  // namespace stackconf
