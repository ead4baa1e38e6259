#pragma once
// Whether the Wine prefix can hold what the dialog programs read and write:
// the prefix folder itself ($WINEPREFIX, else ~/.wine) and the Windows
// directory on its drives. Linux build: the prefix as Wine would take it
// (an absolute path to a folder) and both folders writable, with the same
// rule as files: some write permission bit set, and the system agreeing, so
// that a tree marked read-only (chmod -R a-w) counts as read-only even for
// root. Windows build: a prefix is none of the program's business; only the
// Windows directory must be there (whether it may be written is Windows'
// own matter, as it is for every file in it).
#include <string>

namespace platform {

enum class PrefixProblem {
  kNone,
  kNoPrefix,            // WINEPREFIX unset or empty, and no HOME for ~/.wine
  kRelative,            // WINEPREFIX is not an absolute path
  kMissing,             // no folder at the prefix path
  kUnreachable,         // the prefix path cannot be looked at (no search right, ...)
  kNotFolder,           // the prefix path is something else than a folder
  kNoWindowsDirectory,  // the Windows directory is not there
  kReadOnly,            // the prefix or its Windows directory cannot be written
};

struct PrefixState {
  PrefixProblem problem = PrefixProblem::kNone;
  // The prefix as taken: WINEPREFIX as written, or ~/.wine expanded.
  std::string prefix;
  // Whether the prefix came from WINEPREFIX (else it is the default ~/.wine).
  bool fromEnvironment = false;
  // The Windows directory as the programs name it ("c:\windows").
  std::string windowsDirectory;
  // Its host path, empty when its drive does not resolve.
  std::string windowsHostPath;
  // kReadOnly: the folder that cannot be written.
  std::string readOnlyFolder;
};

// Looks at the prefix now; changes nothing.
PrefixState CheckWinePrefix();

}  // namespace platform
