#include "orvsetup/wizard/setup_main.h"

#include <utility>

namespace orvsetup {

int SetupMain(ui::Host& host, FinishProcedure finish) {
  // A second start hands the focus to the open wizard and changes nothing.
  if (!host.ClaimSingleInstance(kProgramName)) return 1;
  // The main window's creation runs the whole wizard; when it has ended the
  // window closes and posts the quit message.
  RunWizardDialog(host, std::move(finish));
  host.PostQuit(0);
  return host.RunMessageLoop(nullptr, {});
}

}  // namespace orvsetup
