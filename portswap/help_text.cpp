#include "portswap/help_text.h"

#include "platform/program_options.h"

namespace portswap {

std::string HelpText() {
  return std::string("Usage: portswap [--help | --version]\n"
         "\n"
         "Hands every serial port in the Wine prefix's registry from the contention\n"
         "handler \"*vcd\" to \"*vcdx\": each \"Contention\" value under\n"
         "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Ports\\<port>\n"
         "that reads \"*vcd\" (in any case) is rewritten in the prefix's system.reg; the\n"
         "rest of the file stays byte for byte. A run without arguments does this and\n"
         "says on standard error what it switched and wrote, or why nothing was\n"
         "switched. Run it while no wineserver is running for the prefix: a running\n"
         "one keeps its own copy of the registry and may later write it over the change.\n"
         "\n") +
         platform::kOptionsHelp +
         std::string("\n"
         "Environment:\n"
         "  WINEPREFIX  the Wine prefix (an absolute path); its system.reg is changed\n"
         "  HOME        the prefix is $HOME/.wine when WINEPREFIX is unset or empty\n"
         "\n"
         "Exit status:\n"
         "  0    at least one port was switched\n"
         "  255  no port was switched (the status -1)\n"
         "  2    the command line was refused; nothing was changed\n");
}

}  // namespace portswap
