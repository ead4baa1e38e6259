#include "orvsetup/wizard/wizard_dialog.h"

#include <utility>

#include "orvsetup/wizard/page_sequence.h"
#include "suite/painted_frame.h"
#include "suite/warning.h"

namespace orvsetup {
namespace {

bool IsEditFocusCode(int code) {
  return code == ui::notify::kEnSetFocus || code == ui::notify::kEnKillFocus;
}

// The logo copied one pixel short of its size on each axis, centred in its
// frame where it is smaller, then a sunken border around the frame.
void PaintLogo(ui::Dialog& dialog, ui::Painter& painter) {
  const ui::Rect frame = dialog.ControlRect(IDC_LOGO_FRAME);
  if (const auto size = painter.BitmapSize(kLogoBitmap)) {
    painter.DrawBitmap(kLogoBitmap, suite::CentredIn(frame, *size), size->x - 1, size->y - 1);
  }
  suite::DrawFrame(painter, frame, suite::FrameLook::kSunken);
}

}  // namespace

std::string DialogWizardPort::ReadField(int id) { return dialog_.GetText(id, kAnswerLimit); }

void DialogWizardPort::SetField(int id, std::string_view text) { dialog_.SetText(id, text); }

void DialogWizardPort::Show(int id, bool show) { dialog_.Show(id, show); }

void DialogWizardPort::Enable(int id, bool enable) { dialog_.Enable(id, enable); }

void DialogWizardPort::FocusAndSelect(int id) {
  dialog_.SetFocus(id);
  dialog_.SelectAllText(id);
}

void DialogWizardPort::AddListRow(int id, std::string_view text) { dialog_.AddItem(id, text); }

int DialogWizardPort::SelectedRow(int id) { return dialog_.GetSelection(id); }

bool DialogWizardPort::AskYesNo(std::string_view caption, std::string_view text,
                                DefaultAnswer defaultAnswer) {
  const unsigned style =
      ui::mb::kYesNo | (defaultAnswer == DefaultAnswer::kNo ? ui::mb::kDefButton2 : 0u);
  return host_.MessageBox(&dialog_, text, caption, style) == ui::kIdYes;
}

void DialogWizardPort::ShowWarning(std::string_view caption, std::string_view format,
                                   const std::vector<std::string>& args) {
  const std::vector<suite::MessageArg> messageArgs(args.begin(), args.end());
  suite::ShowWarning(host_, caption, format, messageArgs);
}

WizardDlgProc::WizardDlgProc(ui::Host& host, FinishProcedure finish)
    : host_(host), finish_(std::move(finish)) {}

WizardDlgProc::~WizardDlgProc() = default;

void WizardDlgProc::OnInit(ui::Dialog& dialog) {
  dialog_ = &dialog;
  dialog.SetCaption(ReadAnswerNumber(key::kWin95, 0) != 0 ? kWizardCaption95 : kWizardCaption);
  dialog.CenterOverOwner();
  port_ = std::make_unique<DialogWizardPort>(host_, dialog);
  wizard_ = std::make_unique<SetupWizard>(*port_, [this] { return Finish(); });
  // The import has told the user why; the dialog stores nothing and the
  // quit ends its loop at once.
  if (!wizard_->Open()) host_.PostQuit(0);
}

void WizardDlgProc::OnCommand(ui::Dialog& dialog, int id, int code) {
  if (!wizard_) return;
  switch (id) {
    case ui::kIdOk:
    case IDC_FINISH:
      wizard_->Next();
      return;
    case IDC_BACK:
      wizard_->Back();
      return;
    case ui::kIdCancel:
      // Nothing of the current page is stored.
      dialog.End(0);
      return;
    case IDC_USERENV_ZONE:
      if (code == ui::notify::kCbnSetFocus || code == ui::notify::kCbnKillFocus) {
        wizard_->FieldFocus(id, code == ui::notify::kCbnSetFocus);
      } else if (code != ui::notify::kCbnEditChange && code != ui::notify::kCbnEditUpdate) {
        // Typing is left alone: with a row still selected its code would
        // replace what is typed.
        wizard_->TimeZoneNotification();
      }
      return;
    default:
      if (HasFieldHelp(id) && IsEditFocusCode(code))
        wizard_->FieldFocus(id, code == ui::notify::kEnSetFocus);
      return;
  }
}

void WizardDlgProc::OnPaint(ui::Dialog& dialog, ui::Painter& painter) {
  suite::DrawFrame(painter, dialog.ControlRect(IDC_SEPARATOR), suite::FrameLook::kRaised);
  PaintLogo(dialog, painter);
}

std::optional<ui::Rgb> WizardDlgProc::OnCtlColor(ui::Dialog& /*dialog*/, ui::CtlColorKind kind) {
  return suite::ButtonFaceBackground(kind);
}

bool WizardDlgProc::OnClose(ui::Dialog& dialog) {
  dialog.End(0);
  return true;
}

void WizardDlgProc::OnDestroy(ui::Dialog& /*dialog*/) {
  // The wizard stays until the procedure goes: a Finish that closed the
  // dialog is still returning through it.
  dialog_ = nullptr;
}

bool WizardDlgProc::Finish() {
  if (!finish_ || dialog_ == nullptr) return true;
  ui::Dialog& dialog = *dialog_;
  const FinishContext context{host_, dialog, wizard_->Imported(), wizard_->Flags(), [this, &dialog] { OnClose(dialog); }};
  return finish_(context);
}

void RunWizardDialog(ui::Host& host, FinishProcedure finish) {
  WizardDlgProc procedure(host, std::move(finish));
  host.RunModal(kWizardTemplate, procedure, nullptr);
}

}  // namespace orvsetup
