/*
 * Builds the two strings that programs use for messages: their own name, cut from argv[0], and the
 * line about a missing display.
 */
#include "ui/host_factory.h"

#include "platform/ascii_case.h"

namespace ui {

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || !argv[0]) return "program";
  std::string_view name = argv[0];
#ifdef _WIN32
  // Z:\bin\stackconf.exe speaks of itself as "stackconf", as on Linux.
  if (const auto slash = name.find_last_of("/\\:"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The size test keeps a file named just ".exe" from becoming an empty name; "STACKCONF.EXE"
  // gives "STACKCONF".
  if (name.size() > 4 && platform::ascii::EqualNoCase(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
#else
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
#endif
  return std::string(name);
}

std::string NoDisplayText(std::string_view program) {
  return std::string(program) +
         ": no display to open the windows on: set DISPLAY, or ORVALIS_UI_SCRIPT for a scripted run\n";
}

}  // namespace ui
