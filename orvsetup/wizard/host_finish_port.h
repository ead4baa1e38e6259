#pragma once
// Finish's boxes and dialogs over the dialog host, for the wizard's dialog
// layer: warnings and questions are ownerless, the program-start error and
// the boot pause are owned by the wizard dialog.
#include <functional>

#include "orvsetup/wizard/finish.h"
#include "ui/dialog_host.h"

namespace orvsetup {

class HostFinishPort final : public FinishPort {
 public:
  // closeWizard: what WM_CLOSE does to the wizard dialog.
  HostFinishPort(ui::Host& host, ui::Dialog& wizard, std::function<void()> closeWizard)
      : host_(host), wizard_(wizard), closeWizard_(std::move(closeWizard)) {}

  void ShowWarning(std::string_view caption, std::string_view format,
                   const std::vector<std::string>& args) override;
  bool AskYesNo(std::string_view caption, std::string_view text) override;
  void ShowMessage(std::string_view caption, std::string_view text) override;
  void ShowOwnedWarning(std::string_view caption, std::string_view text) override;
  void CloseWizard() override { closeWizard_(); }
  int ShowBootPause() override;

 private:
  ui::Host& host_;
  ui::Dialog& wizard_;
  std::function<void()> closeWizard_;
};

}  // namespace orvsetup
