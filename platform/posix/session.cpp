#include "platform/session.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/file_system.h"
#include "platform/env.h"
#include "platform/session_internal.h"
#include "platform/windows_command_line.h"

extern char** environ;

namespace platform {
namespace {

bool IsHostAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool HasDirectory(std::string_view path) {
  return path.find_first_of("\\/:") != std::string_view::npos;
}

std::size_t NameStart(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::string Join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  const char separator = IsHostAbsolute(dir) ? '/' : '\\';
  std::string out = dir;
  if (out.back() != '\\' && out.back() != '/') out += separator;
  out += name;
  return out;
}

struct Found {
  std::string dosPath;   // as the program (and Wine) name it
  std::string hostPath;  // the file here
};

// A file named with a directory is looked up there; a bare name in the
// current directory, then in each of the extra directories in order.
std::variant<Found, int> Locate(std::string_view name, const std::vector<std::string>& extraDirs) {
  if (HasDirectory(name)) {
    const auto host = ToHostPath(name);
    if (!host) return kPathNotFound;
    if (FileExists(*host)) return Found{std::string(name), *host};
    const std::string dir = host->substr(0, host->find_last_of('/') + 1);
    return dir.empty() || DirectoryExists(dir) ? kFileNotFound : kPathNotFound;
  }
  std::vector<std::string> dirs{CurrentDirectory()};
  dirs.insert(dirs.end(), extraDirs.begin(), extraDirs.end());
  for (const std::string& dir : dirs) {
    const std::string candidate = Join(dir, name);
    const auto host = ToHostPath(candidate);
    if (host && FileExists(*host)) return Found{candidate, *host};
  }
  return kFileNotFound;
}

// The path Wine's programs understand: a drive path as it is, a host path
// through drive z:, which Wine maps to the root.
std::string WinePath(const Found& found) {
  if (!IsHostAbsolute(found.dosPath)) return found.dosPath;
  std::string out = "z:" + found.dosPath;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

int StartDetached(const std::vector<std::string>& argv);

}  // namespace

int StartProgram(std::string_view commandLine) {
  std::vector<std::string> words = SplitWindowsCommandLine(commandLine);
  if (words.empty() || words.front().empty()) return kFileNotFound;
  std::string program = words.front();
  // WinExec assumes .exe for a name without an extension.
  if (program.find('.', NameStart(program)) == std::string::npos) program += ".exe";

  const std::string windows = WindowsDirectory();
  const auto located = Locate(program, {Join(windows, "system"), windows});
  if (const int* error = std::get_if<int>(&located)) return *error;
  const Found& found = std::get<Found>(located);

  const std::string name = ascii::ToLower(found.hostPath.substr(found.hostPath.find_last_of('/') + 1));
  const bool isExe = name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
  const auto wine = FindOnPath("wine");
  if (!isExe || !wine) return kBadFormat;

  std::vector<std::string> argv{*wine, found.hostPath};
  argv.insert(argv.end(), words.begin() + 1, words.end());
  return StartDetached(argv);
}

namespace {

int StartDetached(const std::vector<std::string>& argv) {
  const int error = SpawnProgram(argv, {}, false);
  switch (error) {
    case 0: return kStarted;
    case ENOENT: return kFileNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    case ENOMEM:
    case EAGAIN: return kOutOfMemory;
    default: return kBadFormat;
  }
}

// Restarts the prefix's Wine session; false when there is no Wine or the
// restart failed.
bool RestartWineSession() {
  const auto wineboot = FindOnPath("wineboot");
  const std::string prefix = WinePrefixDirectory();
  if (!wineboot || !DirectoryExists(prefix)) return false;
  return SpawnProgram({*wineboot, "--restart"}, {"WINEPREFIX=" + prefix}, true) == 0;
}

}  // namespace

std::optional<std::string> FindOnPath(std::string_view name) {
  const std::string path = GetEnv("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    start = end + 1;
    // An empty or relative element would search the working directory,
    // where anyone who can write there could plant a program.
    if (!IsHostAbsolute(dir)) continue;
    const std::string candidate = dir + "/" + std::string(name);
    struct stat info {};
    if (Fs().stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        Fs().access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

int SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& overrides,
                 bool wait) {
  if (argv.empty()) return ENOENT;
  // posix_spawnp would search an empty PATH element too: our own search.
  std::string program = argv.front();
  if (program.find('/') == std::string::npos) {
    const auto found = FindOnPath(program);
    if (!found) return ENOENT;
    program = *found;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The environment as it is, with the overrides replacing their names.
  std::vector<std::string> kept;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view item(*entry);
    const std::string_view name = item.substr(0, item.find('='));
    bool replaced = false;
    for (const std::string& replacement : overrides) {
      if (replacement.compare(0, replacement.find('='), name) == 0) replaced = true;
    }
    if (!replaced) kept.emplace_back(item);
  }
  kept.insert(kept.end(), overrides.begin(), overrides.end());
  std::vector<char*> env;
  for (std::string& item : kept) env.push_back(item.data());
  env.push_back(nullptr);

  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), env.data());
  if (error != 0) return error;
  if (!wait) {
    ReapInBackground(pid);
    return 0;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

namespace session_os {

const std::string_view kRestartedSession = "Windows (the Wine session)";

bool RestartSession() { return RestartWineSession(); }

HelpViewing ShowInHelpViewer(std::string_view helpFile, std::string_view /*keyword*/) {
  const auto located = Locate(helpFile, {WindowsDirectory()});
  if (!std::holds_alternative<Found>(located)) return {HelpViewing::Outcome::kNoHelpFile, {}};
  const auto wine = FindOnPath("wine");
  if (!wine) return {HelpViewing::Outcome::kNoViewer, "it needs Wine's help viewer, and Wine is not installed."};
  // The viewer opens the file; it is not told the keyword, as winhlp32
  // takes no keyword on its command line that can be relied on.
  const std::string file = WinePath(std::get<Found>(located));
  if (SpawnProgram({*wine, "winhlp32.exe", file}, {}, false) != 0) {
    return {HelpViewing::Outcome::kNotStarted, "Wine's help viewer could not be started."};
  }
  return {HelpViewing::Outcome::kShown, {}};
}

// xdg-open hands the URL, fragment and all, to the desktop's browser.
const bool kOpenerKeepsFragment = true;

// From /proc/self/exe.
std::optional<std::string> ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1);
}

std::optional<std::string> ExistingFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return std::filesystem::path(path).lexically_normal().string();
}

// The URL is one argument of xdg-open, never a shell's word.
std::optional<std::string> OpenInBrowser(const std::string& page, std::string_view section) {
  const auto opener = FindOnPath("xdg-open");
  if (!opener) return "xdg-open (package xdg-utils) is not installed.";
  if (SpawnProgram({*opener, FileUrl(page, section)}, {}, false) != 0) return "xdg-open could not be started.";
  return std::nullopt;
}

}  // namespace session_os

}  // namespace platform
