// What the drive and path services of both builds share.
#include "platform/dos_paths.h"

namespace platform {

int ChangeDirectory(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && !SetCurrentDrive(path[0])) return -1;
  return SetCurrentDirectory(path) ? 0 : -1;
}

std::optional<std::string> ProfileFilePath(std::string_view fileName) {
  if (fileName.empty()) return std::nullopt;
  if (fileName.find_first_of("\\/:") != std::string_view::npos) return ToHostPath(fileName);
  std::string inWindows = WindowsDirectory();
  if (inWindows.back() != '\\' && inWindows.back() != '/') inWindows += '\\';
  inWindows += fileName;
  return ToHostPath(inWindows);
}

}  // namespace platform
