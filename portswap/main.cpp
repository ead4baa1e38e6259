// portswap: switches the contention handler of the registry's serial ports
// from "*vcd" to "*vcdx" and says on standard error what it did. The exit
// status tells whether a port was switched (0) or not (-1, seen as 255 on
// Linux); --help and --version print and change nothing, any other argument
// is refused with status 2.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "portswap/command_line.h"
#include "portswap/port_switch.h"
#include "portswap/switch_messages.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const portswap::CommandLine commandLine = portswap::ParseCommandLine(args);
  switch (commandLine.action) {
    case portswap::CommandLineAction::kHelp:
      std::cout << portswap::HelpText() << std::flush;
      return 0;
    case portswap::CommandLineAction::kVersion:
      std::cout << portswap::VersionText() << std::flush;
      return 0;
    case portswap::CommandLineAction::kRefuse:
      std::cerr << portswap::RefusalText(commandLine.refused);
      return portswap::kBadUsage;
    case portswap::CommandLineAction::kSwitch:
      break;
  }

  const std::string registryFile = platform::MachineRegistryFilePath();
  const std::unique_ptr<platform::Registry> hklm = platform::OpenRegistryFile(registryFile);
  portswap::SwitchReport report;
  const int status = portswap::SwitchPortContention(*hklm, &report);
  for (const std::string& line : portswap::DescribeSwitch(report, registryFile, *hklm)) {
    std::cerr << "portswap: " << line << '\n';
  }
  return status;
}
