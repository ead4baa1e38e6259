// Drives and paths of the Windows build: Windows' own. A path is the host
// path as it is; the current drive is the C library's (_getdrive,
// _chdrive), and each drive's current directory is kept where Windows
// keeps it for a process, in the hidden variable "=X:" (as the command
// interpreter and the C library's _chdir keep it), so that "x:name" and
// GetFullPathName resolve against it.
#include "platform/win32/windows_api.h"

#include <direct.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/testing/process_state.h"

namespace platform {
namespace {

using internal::IsHostDirectory;
using internal::RealHostPath;

bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDriveLetter(std::string_view path) { return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]); }

bool DriveExists(char letter) {
  const char root[] = {ascii::ToUpper(letter), ':', '\\', '\0'};
  return GetDriveTypeA(root) != DRIVE_NO_ROOT_DIR;
}

std::optional<std::string> FullPath(const std::string& path) {
  const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::nullopt;
  std::string full(needed, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return std::nullopt;
  full.resize(length);
  return full;
}

std::optional<std::string> WorkingDirectory() {
  std::string buffer(MAX_PATH, '\0');
  while (Fs().getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 16)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

// "=X:", where Windows keeps drive X's current directory.
std::string DriveVariable(char letter) { return std::string{'=', ascii::ToUpper(letter), ':'}; }

void RememberDirectory(const std::string& full) {
  if (HasDriveLetter(full)) SetEnvironmentVariableA(DriveVariable(full[0]).c_str(), full.c_str());
}

// Under Wine, the Unix folder a drive's root is (Wine's own call, which
// Windows lacks); empty on Windows or when Wine cannot say.
std::string UnixFolderOfDrive(char letter) {
  using UnixName = char*(__cdecl*)(const wchar_t*);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto unixName =
      kernel == nullptr ? nullptr : reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, "wine_get_unix_file_name")));
  if (unixName == nullptr) return {};
  const wchar_t root[] = {static_cast<wchar_t>(ascii::ToUpper(letter)), L':', L'\\', L'\0'};
  char* name = unixName(root);
  if (name == nullptr) return {};
  std::string out(name);
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

}  // namespace

std::optional<std::string> ToHostPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  if (HasDriveLetter(path) && !DriveExists(path[0])) return std::nullopt;
  return std::string(path);
}

char CurrentDrive() {
  const int drive = _getdrive();
  return drive >= 1 && drive <= 26 ? static_cast<char>('a' + drive - 1) : 0;
}

bool SetCurrentDrive(char letter) {
  if (!IsDriveLetter(letter) || !DriveExists(letter)) return false;
  if (const auto here = WorkingDirectory()) RememberDirectory(*here);  // kept for a return
  return _chdrive(ascii::ToLower(letter) - 'a' + 1) == 0;
}

std::string CurrentDirectory() { return WorkingDirectory().value_or(std::string()); }

bool SetCurrentDirectory(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host || host->empty()) return false;
  const auto full = FullPath(*host);
  if (!full || !IsHostDirectory(*full)) return false;
  const char current = CurrentDrive();
  if (HasDriveLetter(*full) && ascii::ToLower((*full)[0]) != current) {
    RememberDirectory(*full);  // another drive's: the current drive stays
    return true;
  }
  if (Fs().chdir(full->c_str()) != 0) return false;
  RememberDirectory(*full);
  return true;
}

std::string WinePrefixDirectory() { return GetEnv("WINEPREFIX").value_or(std::string()); }

std::string WindowsDirectory() {
  if (auto windir = GetEnv("windir"); windir && !windir->empty()) return *windir;
  char buffer[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return "c:\\windows";
  return std::string(buffer, length);
}

std::optional<std::string> HostFolderOf(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host || host->empty()) return std::nullopt;
  const auto full = FullPath(*host);
  if (!full) return std::nullopt;
  const auto cut = full->find_last_of("\\/");
  if (cut == std::string::npos) return std::nullopt;
  // "c:\name" lies in the root "c:\", which keeps its separator.
  const std::string folder = full->substr(0, cut == 2 && HasDriveLetter(*full) ? 3 : cut);
  if (!IsHostDirectory(folder)) return std::nullopt;
  return RealHostPath(folder);
}

// Every drive counts but the one that shows the whole host file system:
// under Wine, the drive whose root is the Unix root "/" (usually z:), as
// wine_get_unix_file_name tells. On Windows itself every drive counts.
// (QueryDosDevice cannot tell: Wine names every drive a hard disk volume.)
bool IsOnPrefixDrive(std::string_view path) {
  const auto folder = HostFolderOf(path);
  if (!folder || !HasDriveLetter(*folder)) return false;
  std::string unixRoot = UnixFolderOfDrive((*folder)[0]);
  while (unixRoot.size() > 1 && unixRoot.back() == '/') unixRoot.pop_back();
  return unixRoot != "/";
}

// Windows keeps the drive state itself, for the process: nothing to reset.
void testing::ResetDriveState() {}

}  // namespace platform
