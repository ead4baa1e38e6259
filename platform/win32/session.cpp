// The session services of the Windows build: CreateProcess, ExitWindowsEx
// and WinHelp. A restart ends the Windows session (EWX_LOGOFF: under Wine
// that ends the prefix's session, on Windows it logs the user off); it
// never asks for a reboot, so the host is never restarted by surprise.
#include "platform/win32/windows_api.h"

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/file_system.h"
#include "platform/session.h"
#include "platform/session_internal.h"
#include "platform/win32/win_errors.h"
#include "platform/windows_command_line.h"

namespace platform {
namespace {

int LaunchResult(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY: return kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return kAccessDenied;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return kOutOfMemory;
    default: return kBadFormat;
  }
}

bool HasDirectory(std::string_view path) { return path.find_first_of("\\/:") != std::string_view::npos; }

bool IsAbsoluteDirectory(std::string_view dir) {
  return (dir.size() >= 3 && dir[1] == ':' && (dir[2] == '\\' || dir[2] == '/')) ||
         (dir.size() >= 2 && (dir[0] == '\\' || dir[0] == '/') && (dir[1] == '\\' || dir[1] == '/'));
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return Fs().stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// One argument quoted so that CommandLineToArgvW (and the C library) give it
// back as it is: quotes around it when it has blanks or quotes or is
// empty, backslashes doubled before a quote.
std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

// The environment block: the process's own with the overrides replacing
// their names (compared without regard to case, as Windows compares them),
// sorted as Windows expects it.
std::string EnvironmentBlock(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  if (char* block = GetEnvironmentStringsA()) {
    for (const char* entry = block; *entry != '\0'; entry += std::char_traits<char>::length(entry) + 1) {
      const std::string_view item(entry);
      // "=C:" and the like start with '=': their name runs to the next '='.
      const std::string_view name = item.substr(0, item.find('=', 1));
      bool replaced = false;
      for (const std::string& replacement : overrides) {
        replaced = replaced || ascii::EqualNoCase(std::string_view(replacement).substr(0, replacement.find('=')), name);
      }
      if (!replaced) entries.emplace_back(item);
    }
    FreeEnvironmentStringsA(block);
  }
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return ascii::LessNoCase(a.substr(0, a.find('=', 1)), b.substr(0, b.find('=', 1)));
  });
  std::string block;
  for (const std::string& entry : entries) {
    block += entry;
    block += '\0';
  }
  block += '\0';
  return block;
}

// Starts a process; its handle when wanted, else closed at once.
bool Start(const std::string& application, std::string commandLine, const std::string* environment,
           PROCESS_INFORMATION& process) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  return CreateProcessA(application.empty() ? nullptr : application.c_str(), commandLine.data(), nullptr,
                        nullptr, FALSE, 0,
                        environment == nullptr ? nullptr : const_cast<char*>(environment->data()), nullptr,
                        &startup, &process) != 0;
}

void Release(const PROCESS_INFORMATION& process) {
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// A file in the places Windows looks for a help file: the current
// directory, then the Windows directory (a path with a directory: there).
std::optional<std::string> FindHelpFile(std::string_view helpFile) {
  if (helpFile.empty()) return std::nullopt;
  const std::string name(helpFile);
  if (HasDirectory(name)) return IsRegularFile(name) ? std::optional<std::string>(name) : std::nullopt;
  for (const std::string& dir : {CurrentDirectory(), WindowsDirectory()}) {
    std::string candidate = dir;
    if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
    candidate += name;
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

bool EndSession() {
  return ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_RECONFIG |
                                       SHTDN_REASON_FLAG_PLANNED) != 0;
}

}  // namespace

// CreateProcess searches as WinExec does (the program's folder, the current
// directory, the system and Windows directories, then PATH) and adds .exe
// to a name without an extension.
int StartProgram(std::string_view commandLine) {
  if (commandLine.empty() || commandLine.find('\0') != std::string_view::npos) return kFileNotFound;
  PROCESS_INFORMATION process{};
  if (!Start({}, std::string(commandLine), nullptr, process)) {
    const int result = LaunchResult(GetLastError());
    // A program named in a folder that is not there: the folder was not found.
    const std::vector<std::string> words = SplitWindowsCommandLine(commandLine);
    if (result == kFileNotFound && !words.empty()) {
      const std::size_t cut = words.front().find_last_of("\\/");
      if (cut != std::string::npos && cut > 0 && !DirectoryExists(words.front().substr(0, cut + 1))) return kPathNotFound;
    }
    return result;
  }
  Release(process);
  return kStarted;
}

namespace session_os {

const std::string_view kRestartedSession = "Windows";

bool RestartSession() { return EndSession(); }

HelpViewing ShowInHelpViewer(std::string_view helpFile, std::string_view keyword) {
  const auto found = FindHelpFile(helpFile);
  if (!found) return {HelpViewing::Outcome::kNoHelpFile, {}};
  const std::string key(keyword);
  if (!WinHelpA(nullptr, found->c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(key.c_str()))) {
    return {HelpViewing::Outcome::kNotStarted, "the help viewer could not be started."};
  }
  return {HelpViewing::Outcome::kShown, {}};
}

// The shell drops a file URL's fragment (under Wine, winebrowser hands the
// page on to the desktop's browser), so the keyword's section page is
// opened, which leads the browser on to the section.
const bool kOpenerKeepsFragment = false;

std::optional<std::string> ProgramDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return std::nullopt;
  const std::string file(path, length);
  return file.substr(0, file.find_last_of("\\/") + 1);
}

std::optional<std::string> ExistingFile(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '/', '\\');
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(native.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full || !IsRegularFile(full)) return std::nullopt;
  return std::string(full, length);
}

std::optional<std::string> OpenInBrowser(const std::string& page, std::string_view /*section*/) {
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) return "no program opens it.";
  return std::nullopt;
}

}  // namespace session_os

// Only the absolute folders of PATH (separated by ';'), so the working
// directory is never searched; a name without an extension may be a .exe.
std::optional<std::string> FindOnPath(std::string_view name) {
  if (name.empty() || HasDirectory(name) || name.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string path = GetEnv("PATH").value_or(std::string());
  const std::string file(name);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(';', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    start = end + 1;
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
    if (!IsAbsoluteDirectory(dir)) continue;
    char found[MAX_PATH] = {};
    const DWORD length = SearchPathA(dir.c_str(), file.c_str(), ".exe", sizeof found, found, nullptr);
    if (length > 0 && length < sizeof found && IsRegularFile(found)) return std::string(found, length);
  }
  return std::nullopt;
}

int SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& overrides, bool wait) {
  if (argv.empty() || argv.front().empty()) return ENOENT;
  std::string program = argv.front();
  if (!HasDirectory(program)) {
    const auto found = FindOnPath(program);
    if (!found) return ENOENT;
    program = *found;
  }
  std::string commandLine;
  for (const std::string& arg : argv) {
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += QuoteArgument(arg);
  }
  const std::string environment = EnvironmentBlock(overrides);
  PROCESS_INFORMATION process{};
  if (!Start(program, commandLine, &environment, process)) return win32::ErrnoOf(GetLastError());
  int result = 0;
  if (wait) {
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &code) || code != 0) {
      result = -1;
    }
  }
  Release(process);
  return result;
}

}  // namespace platform
