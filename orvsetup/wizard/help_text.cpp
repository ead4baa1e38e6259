/*
 * Builds the text printed for --help as a single string: usage and purpose, then the shared option
 * list from platform::kOptionsHelp, then the environment variables and exit statuses. It reads no
 * settings and keeps no state, so each call gives the same text.
 */
#include "orvsetup/wizard/help_text.h"

#include "platform/program_options.h"

namespace orvsetup {

// The exit statuses are written out by hand and have to follow SetupMain, which returns 1 when
// ClaimSingleInstance fails and otherwise ends with the code given to PostQuit, 0. A change there
// needs one here.
std::string HelpText() {
  // Two bare literals cannot be joined with +, hence the std::string around them. No separator is
  // added between the parts, so each carries its own line breaks.
  return std::string("Usage: orvsetup [--help | --version]\n"
         "\n"
         "The Orvalis Setup Wizard: asks page by page for the user's and the host's\n"
         "names, the time zone, the domain and name server and the dial-up, mail and\n"
         "news accounts, keeps the answers in orvmain.ini, and on Finish writes them\n"
         "into the DOS startup file, the stack's files and the suite's settings files.\n"
         "Only one wizard runs for a Wine prefix at a time.\n"
         "\n") +
         platform::kOptionsHelp +
         std::string("\n"
         "Environment:\n"
         "  ETC                the stack's folder (a DOS path such as c:\\orvalis\\etc,\n"
         "                     or a Linux path); else taken from orvmain.ini\n"
         "  NIVEX              the VxD configuration file\n"
         "  windir             the Windows folder (default c:\\windows), where\n"
         "                     orvmain.ini and system.ini are\n"
         "  WINEPREFIX         the Wine prefix whose drives the DOS paths use\n"
         "                     (default $HOME/.wine)\n"
         "  TEMP               the temporary folder (the restart of Windows 3.1)\n"
         "  DISPLAY            the X display the window opens on\n"
         "  ORVALIS_UI_SCRIPT  run the dialogs from this script, without a display\n"
         "                     (ORVALIS_UI_TRANSCRIPT names the transcript file)\n"
         "\n"
         "Exit status:\n"
         "  0    the wizard ended (Cancel, Close, Finish)\n"
         "  1    another wizard is already open for this Wine prefix\n"
         "  2    the command line was refused; nothing was changed\n"
         "  3    the Wine prefix cannot hold the answers (none there, not an\n"
         "       absolute path, no Windows folder, read-only); nothing was changed\n"
         "  125  the wizard could not start (no display, or a UI script that\n"
         "       cannot be read)\n");
}

}  // namespace orvsetup
