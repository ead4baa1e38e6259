/*
 * Turns the state found by the prefix check into one sentence for the user, and ends a program
 * that cannot start. DescribePrefixProblem picks the sentence by state.problem, and its helpers
 * add where the path came from or what is wrong with the Windows directory. RefuseToStart takes
 * finished text, so it does not depend on that state.
 */
#include "suite/prefix_problem.h"

#include "platform/standard_error.h"

namespace suite {
namespace {

using platform::PrefixProblem;

// Where the prefix path came from, for the reader who did not set it.
std::string Source(const platform::PrefixState& state) {
  return state.fromEnvironment ? "WINEPREFIX" : "WINEPREFIX is not set";
}

std::string NoWindowsDirectory(const platform::PrefixState& state) {
  const std::string directory = state.windowsDirectory + " (windir)";
  // The Windows build has no prefix to name.
  if (state.prefix.empty()) return "The Windows directory " + directory + " is not there.";
  // An empty host path means the drive has no place in the prefix. This has to be tested first,
  // because the last message prints that path.
  if (state.windowsHostPath.empty()) {
    return "The Wine prefix " + state.prefix + " has no Windows directory: " + directory +
           " is on a drive the prefix does not have.";
  }
  return "The Wine prefix " + state.prefix + " has no Windows directory: " + directory + " is not there as " +
         state.windowsHostPath + ".";
}

}  // namespace

std::string DescribePrefixProblem(const platform::PrefixState& state) {
  switch (state.problem) {
    case PrefixProblem::kNone: return {};
    case PrefixProblem::kNoPrefix:
      return "There is no Wine prefix: WINEPREFIX is not set, and without HOME there is no ~/.wine.";
    case PrefixProblem::kRelative:
      return "The Wine prefix \"" + state.prefix + "\" (WINEPREFIX) is not an absolute path, which Wine refuses too.";
    case PrefixProblem::kMissing:
      return "There is no Wine prefix at " + state.prefix + " (" + Source(state) + ").";
    case PrefixProblem::kUnreachable:
      return "The Wine prefix " + state.prefix + " (" + Source(state) + ") cannot be opened.";
    case PrefixProblem::kNotFolder:
      return "The Wine prefix " + state.prefix + " (" + Source(state) + ") is not a folder.";
    case PrefixProblem::kNoWindowsDirectory: return NoWindowsDirectory(state);
    case PrefixProblem::kReadOnly:
      // When the read-only folder is the prefix itself, the path is named once; otherwise the
      // folder inside it is named too.
      if (state.readOnlyFolder == state.prefix) return "The Wine prefix " + state.prefix + " is read-only.";
      return "The Wine prefix " + state.prefix + " is read-only: " + state.readOnlyFolder + " cannot be written.";
  }
  // Reached only when problem holds none of the values above; the empty text then reads the same
  // as kNone.
  return {};
}

int RefuseToStart(ui::Host& host, std::string_view caption, std::string_view program, std::string_view text) {
  // The line first: a user at a terminal reads it while the box is open.
  platform::SayOnStandardError(std::string(program) + ": " + std::string(text));
  // The status is returned only after MessageBox comes back, and the box's own result is not used.
  host.MessageBox(nullptr, text, caption, ui::mb::kOk | ui::mb::kIconExclamation);
  return kUnusablePrefixStatus;
}

}  // namespace suite
