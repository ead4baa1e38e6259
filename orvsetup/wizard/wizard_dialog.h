#pragma once
// The dialog CONFIG: a thin layer between the dialog host and the wizard's
// logic (SetupWizard). It sets the caption, centres the dialog, forwards the
// commands and focus notifications, and paints the logo and the separator.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvsetup/wizard/setup_wizard.h"
#include "orvsetup/wizard/wizard_port.h"
#include "ui/dialog_host.h"

namespace orvsetup {

inline constexpr std::string_view kWizardTemplate = "CONFIG";
inline constexpr std::string_view kLogoBitmap = "IDB_ORVLOGO";
inline constexpr std::string_view kWizardCaption = "Orvalis Remote Setup Wizard";
inline constexpr std::string_view kWizardCaption95 = "Orvalis Remote Setup Wizard for Windows 95";

// What Finish on the Done page works with.
struct FinishContext {
  ui::Host& host;
  ui::Dialog& wizard;  // the CONFIG dialog, owner of the boxes Finish shows
  const ImportResult& settings;  // what the import found (ETC, the own stack, ...)
  const PageCompleteFlags& flags;
  // Closes the wizard as Close on its system menu does; the wizard's modal
  // loop ends once the current command has been handled.
  std::function<void()> closeWizard;
};

// The Done page's check: true when the page may be left (Next on Done stays
// on Done either way).
using FinishProcedure = std::function<bool(const FinishContext&)>;

// WizardPort over one open dialog: fields read with an 80-byte buffer, the
// questions owned by the dialog, the warnings ownerless.
class DialogWizardPort final : public WizardPort {
 public:
  DialogWizardPort(ui::Host& host, ui::Dialog& dialog) : host_(host), dialog_(dialog) {}

  std::string ReadField(int id) override;
  void SetField(int id, std::string_view text) override;
  void Show(int id, bool show) override;
  void Enable(int id, bool enable) override;
  void FocusAndSelect(int id) override;
  void AddListRow(int id, std::string_view text) override;
  int SelectedRow(int id) override;
  bool AskYesNo(std::string_view caption, std::string_view text,
                DefaultAnswer defaultAnswer) override;
  void ShowWarning(std::string_view caption, std::string_view format,
                   const std::vector<std::string>& args) override;

 private:
  ui::Host& host_;
  ui::Dialog& dialog_;
};

// WizardDlgProc: the procedure of CONFIG for one run of the dialog.
class WizardDlgProc final : public ui::DialogProc {
 public:
  WizardDlgProc(ui::Host& host, FinishProcedure finish);
  ~WizardDlgProc() override;
  WizardDlgProc(const WizardDlgProc&) = delete;
  WizardDlgProc& operator=(const WizardDlgProc&) = delete;

  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id, int code) override;
  void OnPaint(ui::Dialog& dialog, ui::Painter& painter) override;
  std::optional<ui::Rgb> OnCtlColor(ui::Dialog& dialog, ui::CtlColorKind kind) override;
  bool OnClose(ui::Dialog& dialog) override;
  void OnDestroy(ui::Dialog& dialog) override;

 private:
  bool Finish();

  ui::Host& host_;
  FinishProcedure finish_;
  ui::Dialog* dialog_ = nullptr;
  std::unique_ptr<DialogWizardPort> port_;
  std::unique_ptr<SetupWizard> wizard_;
};

// RunWizardDialog: CONFIG as a modal dialog owned by the program's hidden
// main window; returns when the wizard has ended. A wizard whose import asked
// for the end posts the quit message (code 0) and closes right after it opens.
void RunWizardDialog(ui::Host& host, FinishProcedure finish);

}  // namespace orvsetup
