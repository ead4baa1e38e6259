/*
 * Turns the arguments into one action and holds the texts for help, version and refusal. Parsing
 * only classifies: it prints nothing and touches no registry, so acting on the result is left to
 * the caller.
 */
#include "portswap/command_line.h"

namespace portswap {

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  for (const std::string_view arg : args) {
    // Each argument starts as refused and must match an option exactly, so -h, --Help and an empty
    // string stay refused.
    CommandLineAction action = CommandLineAction::kRefuse;
    if (arg == "--help") action = CommandLineAction::kHelp;
    if (arg == "--version") action = CommandLineAction::kVersion;
    // Returns at once and drops an action found earlier: --help foo gives kRefuse with foo.
    if (action == CommandLineAction::kRefuse) return {CommandLineAction::kRefuse, std::string(arg)};
    // kSwitch here means that no option has been taken yet, so --version --help keeps kVersion
    // while the loop still checks the later arguments.
    if (line.action == CommandLineAction::kSwitch) line.action = action;
  }
  return line;
}

std::string HelpText() {
  return "Usage: portswap [--help | --version]\n"
         "\n"
         "Hands every serial port in the Wine prefix's registry from the contention\n"
         "handler \"*vcd\" to \"*vcdx\": each \"Contention\" value under\n"
         "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Ports\\<port>\n"
         "that reads \"*vcd\" (in any case) is rewritten in the prefix's system.reg; the\n"
         "rest of the file stays byte for byte. A run without arguments does this and\n"
         "says on standard error what it switched and wrote, or why nothing was\n"
         "switched. Run it while no wineserver is running for the prefix: a running\n"
         "one keeps its own copy of the registry and may later write it over the change.\n"
         "\n"
         "Options (nothing is changed):\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "Environment:\n"
         "  WINEPREFIX  the Wine prefix (an absolute path); its system.reg is changed\n"
         "  HOME        the prefix is $HOME/.wine when WINEPREFIX is unset or empty\n"
         "\n"
         "Exit status:\n"
         "  0    at least one port was switched\n"
         "  255  no port was switched (the status -1)\n"
         "  2    the command line was refused; nothing was changed\n";
}

// ORV_VERSION must expand to a string literal, as the pieces are joined at compile time.
std::string VersionText() { return "portswap " ORV_VERSION "\n"; }

std::string RefusalText(std::string_view argument) {
  return "portswap: unknown argument '" + std::string(argument) +
         "'; it takes no arguments besides --help and --version (nothing was changed)\n";
}

}  // namespace portswap
