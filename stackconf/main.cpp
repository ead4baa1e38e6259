// stackconf: the Orvalis TCP/IP stack configuration console.
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "stackconf/shell/help_text.h"
#include "platform/rollback_journal.h"
#include "ui/dialog_host.h"

namespace {

int RunConsole(ui::Host& host) {
  // Comes before the console and its pages are made, so nothing they do can precede the recovery.
  platform::RecoverInterruptedWrites("stackconf");
  stackconf::Console console(host);
  stackconf::HostTablePage hostTable(console);
  stackconf::EnvironmentPage environment(console);
  stackconf::ResolverPage resolver(console);
  stackconf::IpAddressPage ipAddress(console);
  // The handlers are addresses of locals, valid because Run returns before they go. Locals are
  // destroyed in reverse order, so the console outlives the pages made with it.
  console.SetPageHandlers({&hostTable, &environment, &resolver, &ipAddress});
  return console.Run();
}

}  // namespace

int main(int argc, char** argv) {
  return ui::RunProgram(argc, argv, "stackconf.rc", stackconf::HelpText(), RunConsole);
}
