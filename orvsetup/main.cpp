// orvsetup: the Orvalis setup wizard.
#include "orvsetup/wizard/finish.h"
#include "orvsetup/wizard/help_text.h"
#include "orvsetup/wizard/host_finish_port.h"
#include "orvsetup/wizard/setup_main.h"
#include "platform/rollback_journal.h"
#include "ui/dialog_host.h"

namespace {

// Finish on the Done page: the configuration run and the restart offer.
bool FinishSetup(const orvsetup::FinishContext& finish) {
  orvsetup::HostFinishPort port(finish.host, finish.wizard, finish.closeWizard);
  orvsetup::ValueReader values(port);
  switch (orvsetup::FinishSetup({finish.settings, finish.flags, values, port, finish.host.GetSession()})) {
    case orvsetup::FinishOutcome::kStayOnDonePage:
      return false;
    case orvsetup::FinishOutcome::kWizardClosed:
      return true;
    case orvsetup::FinishOutcome::kEndAtOnce:
      throw ui::ProgramExit{0};  // system.ini could not be handled
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  return ui::RunProgram(argc, argv, "orvsetup.rc", orvsetup::HelpText(), [](ui::Host& host) {
    platform::RecoverInterruptedWrites("orvsetup");
    return orvsetup::SetupMain(host, FinishSetup);
  });
}
