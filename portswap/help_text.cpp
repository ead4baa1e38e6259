/*
 * Assembles the help at run time from literals and the option text in platform::kOptionsHelp. The
 * preprocessor picks one of two endings, so a binary carries only the description and exit
 * statuses of its own platform.
 */
#include "portswap/help_text.h"

#include "platform/program_options.h"

namespace portswap {

// Each build describes itself: the Linux one edits a Wine prefix's
// system.reg from outside, the Windows one the live registry of the system
// (or Wine session) it runs in.
std::string HelpText() {
  // Stops in mid-sentence without a line end; each branch below must begin with a space and finish
  // the sentence.
  std::string text = "Usage: portswap [--help | --version]\n"
                     "\n"
                     "Hands every serial port in the registry from the contention handler\n"
                     "\"*vcd\" to \"*vcdx\": each \"Contention\" value under\n"
                     "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Ports\\<port>\n"
                     "that reads \"*vcd\" (in any case) is set to \"*vcdx\"";
#ifdef _WIN32
  text += " in the live registry,\n"
          "through the registry calls of the system it runs in (under Wine, the running\n"
          "Wine session's registry, which Wine itself saves in its prefix). A run without\n"
          "arguments does this and says on standard error what it switched, or why\n"
          "nothing was switched.\n"
          "\n";
  // Follows the empty line that closes the text above, so the options start a paragraph of their
  // own.
  text += platform::kOptionsHelp;
  // main returns -1 here as on Linux; a Linux shell sees just the low eight bits, which are 255.
  text += "\n"
          "Exit status:\n"
          "  0    at least one port was switched\n"
          "  -1   no port was switched (255 as a Linux shell sees it under Wine)\n"
          "  2    the command line was refused; nothing was changed\n";
#else
  // The refusal described here matches main, which probes for the server before it recovers an
  // interrupted write or opens the registry.
  text += " in the Wine prefix's\n"
          "system.reg; the rest of the file stays byte for byte. A run without arguments\n"
          "does this and says on standard error what it switched and wrote, or why\n"
          "nothing was switched. While a wineserver runs for the prefix (any Wine\n"
          "program open in it) nothing is changed: that server keeps its own copy of\n"
          "the registry and writes it over the file when it ends. End the prefix's\n"
          "programs (or run wineserver -k) first, or run the Windows build's\n"
          "portswap.exe inside that Wine session instead.\n"
          "\n";
  text += platform::kOptionsHelp;
  // Status 3 is listed in this branch alone: the Windows probe returns a default result,
  // kNotRunning, so main never takes that exit there.
  text += "\n"
          "Environment:\n"
          "  WINEPREFIX  the Wine prefix (an absolute path); its system.reg is changed\n"
          "  HOME        the prefix is $HOME/.wine when WINEPREFIX is unset or empty\n"
          "  TMPDIR      where Wine keeps the prefix's server socket (as for Wine)\n"
          "\n"
          "Exit status:\n"
          "  0    at least one port was switched\n"
          "  255  no port was switched (the status -1)\n"
          "  2    the command line was refused; nothing was changed\n"
          "  3    a wineserver runs for the prefix, or whether one does cannot be\n"
          "       told; nothing was read or changed\n";
#endif
  return text;
}

}  // namespace portswap
