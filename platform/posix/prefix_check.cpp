#include "platform/prefix_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/file_system.h"

namespace platform {
namespace {

// The rule the writers apply to files, for a folder: a tree marked
// read-only refuses even root, and a read-only mount refuses everyone.
bool MayWriteFolder(const std::string& hostPath) {
  struct stat info {};
  if (Fs().stat(hostPath.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return Fs().access(hostPath.c_str(), W_OK | X_OK) == 0;
}

// Where the Windows directory is on the host, also when it is missing:
// the resolved folder that should hold it, joined with its name.
std::string WindowsHostPath(const std::string& windows) {
  if (const auto resolved = ResolvedHostPath(windows)) return *resolved;
  const auto host = ToHostPath(windows);
  if (!host) return {};
  const auto folder = HostFolderOf(windows);
  const std::size_t slash = host->find_last_of('/');
  if (!folder || slash == std::string::npos) return *host;
  return (*folder == "/" ? std::string() : *folder) + host->substr(slash);
}

}  // namespace

PrefixState CheckWinePrefix() {
  PrefixState state;
  const auto variable = GetEnv("WINEPREFIX");
  state.fromEnvironment = variable && !variable->empty();
  state.prefix = WinePrefixDirectory();
  if (state.prefix.empty()) {
    state.problem = PrefixProblem::kNoPrefix;
    return state;
  }
  // Wine refuses a relative prefix as well.
  if (state.prefix.front() != '/') {
    state.problem = PrefixProblem::kRelative;
    return state;
  }
  struct stat info {};
  if (Fs().stat(state.prefix.c_str(), &info) != 0) {
    state.problem = errno == ENOENT || errno == ENOTDIR ? PrefixProblem::kMissing : PrefixProblem::kUnreachable;
    return state;
  }
  if (!S_ISDIR(info.st_mode)) {
    state.problem = PrefixProblem::kNotFolder;
    return state;
  }

  state.windowsDirectory = WindowsDirectory();
  state.windowsHostPath = WindowsHostPath(state.windowsDirectory);
  if (!DirectoryExists(state.windowsDirectory)) {
    state.problem = PrefixProblem::kNoWindowsDirectory;
    return state;
  }
  for (const std::string& folder : {state.prefix, state.windowsHostPath}) {
    if (!MayWriteFolder(folder)) {
      state.problem = PrefixProblem::kReadOnly;
      state.readOnlyFolder = folder;
      return state;
    }
  }
  return state;
}

}  // namespace platform
