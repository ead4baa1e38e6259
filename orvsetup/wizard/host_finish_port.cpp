/*
 * Carries the finish step's messages and questions to the dialog host and hands the answers back.
 * Both host and wizard are held by reference, so they must outlive this object.
 */
#include "orvsetup/wizard/host_finish_port.h"

#include "suite/warning.h"

namespace orvsetup {

void HostFinishPort::ShowWarning(std::string_view caption, std::string_view format,
                                 const std::vector<std::string>& args) {
  // Finish's messages take at most three texts.
  const auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
  // Missing texts become empty strings: one argument "a" is passed on as "a", "", "", and a fourth
  // would be dropped.
  suite::ShowWarning(host_, caption, format, {arg(0), arg(1), arg(2)});
}

// Any result other than Yes counts as a refusal.
bool HostFinishPort::AskYesNo(std::string_view caption, std::string_view text) {
  return host_.MessageBox(nullptr, text, caption, ui::mb::kYesNo) == ui::kIdYes;
}

void HostFinishPort::ShowMessage(std::string_view caption, std::string_view text) {
  host_.MessageBox(nullptr, text, caption, ui::mb::kOk);
}

void HostFinishPort::ShowOwnedWarning(std::string_view caption, std::string_view text) {
  host_.MessageBox(&wizard_, text, caption, ui::mb::kOk | ui::mb::kIconExclamation);
}

int HostFinishPort::ShowBootPause() {
  BootPauseDlgProc proc(host_);
  return host_.RunModal(kBootPauseTemplate, proc, &wizard_);
}

}  // namespace orvsetup
