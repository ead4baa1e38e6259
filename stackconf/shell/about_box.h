#pragma once
// The console's About box: name, version, description, copyright, contact
// lines and a picture on a grey panel with drawn 3-D frames.
#include <optional>
#include <string>

#include "ui/dialog_host.h"

namespace stackconf {

// "Orv-Config Ver. 3.05 Rel. 96.1.18"
std::string AboutVersionLine();

// The procedure of dialog ABOUT (AboutDlgProc). Any command, mouse button or
// Close ends the box.
class AboutDlgProc : public ui::DialogProc {
 public:
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id, int code) override;
  void OnMouseDown(ui::Dialog& dialog, ui::MouseButton button, ui::Point at) override;
  void OnPaint(ui::Dialog& dialog, ui::Painter& painter) override;
  std::optional<ui::Rgb> OnCtlColor(ui::Dialog& dialog, ui::CtlColorKind kind) override;
  bool OnClose(ui::Dialog& dialog) override;
};

// Runs the About box modally over the console dialog.
void OpenAboutBox(ui::Host& host, ui::Dialog& owner);

}  // namespace stackconf
