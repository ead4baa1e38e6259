/*
 * Reduces argv to a single action, then either prints the matching reply and hands back an exit
 * status, or prints nothing and lets the program run.
 */
#include "platform/program_options.h"

#include <ostream>

namespace platform {

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  for (const std::string_view arg : args) {
    CommandLineAction action = CommandLineAction::kRefuse;
    if (arg == "--help") action = CommandLineAction::kHelp;
    if (arg == "--version") action = CommandLineAction::kVersion;
    // Leaves at once, dropping an option already accepted: "--help x" gives kRefuse with "x". An
    // empty argument is refused too.
    if (action == CommandLineAction::kRefuse) return {CommandLineAction::kRefuse, std::string(arg)};
    // The loop goes on after a match, so later arguments are still checked; "--version --help"
    // keeps kVersion.
    if (line.action == CommandLineAction::kRun) line.action = action;
  }
  return line;
}

// ORV_VERSION must be a string literal, since it is joined to its neighbours by literal
// concatenation.
std::string VersionText(std::string_view program) { return std::string(program) + " " ORV_VERSION "\n"; }

std::string RefusalText(std::string_view program, std::string_view argument) {
  return std::string(program) + ": unknown argument '" + std::string(argument) +
         "'; it takes no arguments besides --help and --version (nothing was changed)\n";
}

std::optional<int> AnswerCommandLine(int argc, char** argv, std::string_view program,
                                     std::string_view helpText, std::ostream& out, std::ostream& err) {
  // With argc 0 both ends equal argv, giving an empty list and thus kRun.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const CommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case CommandLineAction::kHelp:
      out << helpText << std::flush;
      return 0;
    case CommandLineAction::kVersion:
      out << VersionText(program) << std::flush;
      return 0;
    case CommandLineAction::kRefuse:
      err << RefusalText(program, line.refused) << std::flush;
      return kBadUsage;
    case CommandLineAction::kRun:
      break;
  }
  return std::nullopt;
}

}  // namespace platform
