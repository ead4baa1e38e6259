/*
 * Builds the command-line help as one string: the usage and a summary, then the option list shared
 * through platform::kOptionsHelp, then the environment variables and exit statuses.
 */
#include "stackconf/shell/help_text.h"

#include "platform/program_options.h"

namespace stackconf {

// The text is fixed and reads nothing at run time, so it must be kept in step with the code by
// hand. Status 1 for an ended console, for example, comes from Console::DestroyMainWindow, which
// posts 1 after the 0 of OK or Cancel, and the limit on an unset ETC matches the folder test made
// before a list file is written.
std::string HelpText() {
  // Adjacent literals are joined by the compiler, but + needs a std::string on one side, hence the
  // explicit construction of the first piece.
  return std::string("Usage: stackconf [--help | --version]\n"
         "\n"
         "The Orvalis TCP/IP configuration console: one window with a page for the\n"
         "host table (\"hosts\"), the name resolver (\"resolv.con\"), the stack's\n"
         "environment settings (the VxD configuration file) and, while its interface\n"
         "is up, the IP address. Each page writes its file when Save or OK is pressed.\n"
         "Only one console runs for a Wine prefix at a time; a second start brings the\n"
         "running one forward.\n"
         "\n") +
         platform::kOptionsHelp +
         std::string("\n"
         "Environment:\n"
         "  ETC                the folder of \"hosts\" and \"resolv.con\" (a DOS path such\n"
         "                     as c:\\orvalis\\etc, or a Linux path); when unset, the\n"
         "                     folder the console was started in, and only within the\n"
         "                     prefix's drives\n"
         "  NIVEX              the VxD configuration file\n"
         "  windir             the Windows folder (default c:\\windows), where\n"
         "                     system.ini and the suite's settings files are\n"
         "  WINEPREFIX         the Wine prefix whose drives the DOS paths use\n"
         "                     (default $HOME/.wine)\n"
         "  DISPLAY            the X display the window opens on\n"
         "  ORVALIS_UI_SCRIPT  run the dialogs from this script, without a display\n"
         "                     (ORVALIS_UI_TRANSCRIPT names the transcript file)\n"
         "\n"
         "Exit status:\n"
         "  1    the console was ended (OK, Cancel or Close), or another copy is\n"
         "       running for this prefix\n"
         "  2    the command line was refused; nothing was changed\n"
         "  3    the Wine prefix cannot be used (none there, not an absolute path,\n"
         "       no Windows folder); nothing was changed\n"
         "  125  the console could not start (no display, or a UI script that\n"
         "       cannot be read)\n");
}

}  // namespace stackconf
