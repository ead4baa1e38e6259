// orvsetup: the Orvalis setup wizard.
#include <iostream>

#include "orvsetup/wizard/setup_main.h"
#include "ui/dialog_host.h"

namespace {

// Finish on the Done page. Until the configuration run is in place, Finish
// closes the wizard, which ends the program.
bool FinishSetup(const orvsetup::FinishContext& finish) {
  finish.closeWizard();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  return ui::RunProgram(argc, argv, "orvsetup.rc", [](ui::Host& host) {
    return orvsetup::SetupMain(host, FinishSetup, std::cerr);
  });
}
