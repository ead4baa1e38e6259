// portswap: switches the contention handler of the registry's serial ports
// from "*vcd" to "*vcdx" and says on standard error what it did. The exit
// status tells whether a port was switched (0) or not (-1, seen as 255 on
// Linux); --help and --version print and change nothing, any other argument
// is refused with status 2. On Linux a Wine server running for the prefix
// stops it before anything is read (status 3): the server would write its
// own copy of the registry over the file.
#include <iostream>
#include <memory>
#include <string>

#include "platform/program_options.h"
#include "platform/registry.h"
#include "platform/rollback_journal.h"
#include "platform/wine_server.h"
#include "portswap/help_text.h"
#include "portswap/port_switch.h"
#include "portswap/switch_messages.h"

int main(int argc, char** argv) {
  if (const auto status = platform::AnswerCommandLine(argc, argv, "portswap", portswap::HelpText(), std::cout,
                                                      std::cerr)) {
    return *status;
  }

  // A running server owns the registry: nothing is touched then, not even
  // an interrupted rewrite of system.reg.
  const platform::MachineRegistryServer server = platform::ProbeMachineRegistryServer();
  if (server.probe.state != platform::WineServerState::kNotRunning) {
    std::cerr << "portswap: " << portswap::DescribeRunningServer(server) << '\n';
    return portswap::kServerRunning;
  }
  platform::RecoverInterruptedWrites("portswap");
  const std::string registryFile = platform::MachineRegistryName();
  const std::unique_ptr<platform::Registry> hklm = platform::OpenMachineRegistry();
  portswap::SwitchReport report;
  const int status = portswap::SwitchPortContention(*hklm, &report);
  for (const std::string& line : portswap::DescribeSwitch(report, registryFile, *hklm)) {
    std::cerr << "portswap: " << line << '\n';
  }
  return status;
}
