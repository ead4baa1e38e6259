#pragma once
// The command line every program of the suite shares: a run without
// arguments does the program's work; --help and --version only print; any
// other argument is refused. Nothing is changed unless the run goes ahead.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kBadUsage = 2;  // the exit status for a refused command line

enum class CommandLineAction { kRun, kHelp, kVersion, kRefuse };

struct CommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  std::string refused;  // the first argument not understood (kRefuse)
};

// args without the program name. Any argument not understood refuses the
// whole line; otherwise the first of --help and --version decides.
// The options part of every program's --help text.
inline constexpr const char* kOptionsHelp =
    "Options (nothing is changed):\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// "<program> <suite version>" and a line end, for standard output.
std::string VersionText(std::string_view program);
// For standard error, after the refusal of argument.
std::string RefusalText(std::string_view program, std::string_view argument);

// Parses argv (argv[0] is the program) and answers --help (helpText as it
// is), --version and a refused line on out and err. The exit status when
// the program is to end here, nullopt when it is to run.
std::optional<int> AnswerCommandLine(int argc, char** argv, std::string_view program,
                                     std::string_view helpText, std::ostream& out, std::ostream& err);

}  // namespace platform
