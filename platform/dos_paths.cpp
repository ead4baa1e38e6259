// What the drive and path services of both builds share: the file
// services over ToHostPath and the file-system table.
#include "platform/dos_paths.h"

#include <sys/stat.h>

#include "platform/file_io_internal.h"
#include "platform/file_system.h"

namespace platform {

int ChangeDirectory(std::string_view path) {
  // The drive stays switched when the directory then fails, so after -1 the caller may still need
  // to restore the old drive.
  if (path.size() >= 2 && path[1] == ':' && !SetCurrentDrive(path[0])) return -1;
  return SetCurrentDirectory(path) ? 0 : -1;
}

std::optional<std::string> ProfileFilePath(std::string_view fileName) {
  if (fileName.empty()) return std::nullopt;
  if (fileName.find_first_of("\\/:") != std::string_view::npos) return ToHostPath(fileName);
  std::string inWindows = WindowsDirectory();
  // A directory such as "c:\" gets no second separator: with "a.ini" it gives "c:\a.ini".
  if (inWindows.back() != '\\' && inWindows.back() != '/') inWindows += '\\';
  inWindows += fileName;
  return ToHostPath(inWindows);
}

std::optional<std::string> ResolvedHostPath(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  return internal::RealHostPath(*host);
}

bool FileExists(std::string_view path) {
  const auto host = ToHostPath(path);
  struct stat st {};
  // The order matters: stat needs a resolved, non-empty path, and st_mode means something only
  // after stat succeeds.
  return host && !host->empty() && Fs().stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  const auto host = ToHostPath(path);
  return host && !host->empty() && internal::IsHostDirectory(*host);
}

bool MakeDirectory(std::string_view path) {
  const auto host = ToHostPath(path);
  // One level is made at a time, and an existing directory also gives false.
  return host && Fs().mkdir(host->c_str(), 0777) == 0;
}

}  // namespace platform
