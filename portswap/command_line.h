#pragma once
// portswap's command line. A run without arguments switches the ports;
// --help and --version only print; anything else is refused. Nothing is
// changed unless the run switches.
#include <string>
#include <string_view>
#include <vector>

namespace portswap {

inline constexpr int kBadUsage = 2;  // the exit status for a refused command line

enum class CommandLineAction { kSwitch, kHelp, kVersion, kRefuse };

struct CommandLine {
  CommandLineAction action = CommandLineAction::kSwitch;
  std::string refused;  // the first argument not understood (kRefuse)
};

// args without the program name. Any argument not understood refuses the
// whole line; otherwise the first of --help and --version decides.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// For standard output, each ending in a line end.
std::string HelpText();
std::string VersionText();
// For standard error, after the refusal of argument.
std::string RefusalText(std::string_view argument);

}  // namespace portswap
