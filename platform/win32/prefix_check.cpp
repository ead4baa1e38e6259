#include "platform/prefix_check.h"

#include "platform/dos_paths.h"

namespace platform {

// Windows keeps no prefix of the program's: only the Windows directory,
// where the profile files live, must be there.
PrefixState CheckWinePrefix() {
  PrefixState state;
  state.windowsDirectory = WindowsDirectory();
  state.windowsHostPath = ToHostPath(state.windowsDirectory).value_or(std::string());
  if (!DirectoryExists(state.windowsDirectory)) state.problem = PrefixProblem::kNoWindowsDirectory;
  return state;
}

}  // namespace platform
