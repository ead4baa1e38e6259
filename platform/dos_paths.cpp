// What the drive and path services of both builds share: the file
// services over ToHostPath and the file-system table.
#include "platform/dos_paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_io_internal.h"
#include "platform/file_system.h"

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

std::optional<std::string> ResolvedHostPath(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  return internal::RealHostPath(*host);
}

bool FileExists(std::string_view path) {
  const auto host = ToHostPath(path);
  struct stat st {};
  return host && !host->empty() && Fs().stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  const auto host = ToHostPath(path);
  return host && !host->empty() && internal::IsHostDirectory(*host);
}

bool MakeDirectory(std::string_view path) {
  const auto host = ToHostPath(path);
  return host && Fs().mkdir(host->c_str(), 0777) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
  const auto source = ToHostPath(from);
  const auto target = ToHostPath(to);
  if (!source || !target) return false;
  if (Fs().renameNoReplace(source->c_str(), target->c_str()) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: check first (not atomic, but
  // the programs never race each other for these names).
  struct stat st {};
  if (Fs().lstat(target->c_str(), &st) == 0 || errno != ENOENT) return false;
  return Fs().rename(source->c_str(), target->c_str()) == 0;
}

bool DeleteFile(std::string_view path) {
  const auto host = ToHostPath(path);
  return host && Fs().unlink(host->c_str()) == 0;
}

std::optional<std::string> CreateTempFile(std::string_view dir, std::string_view prefix) {
  if (prefix.find_first_of("\\/:") != std::string_view::npos || prefix.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const auto hostDir = ToHostPath(dir.empty() ? std::string_view(".") : dir);
  if (!hostDir || !internal::IsHostDirectory(*hostDir)) return std::nullopt;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = std::string(prefix) + internal::RandomName(6) + ".tmp";
    const std::string host = internal::JoinHostPath(*hostDir, name);
    const int fd = Fs().open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    if (Fs().close(fd) != 0) {
      Fs().unlink(host.c_str());
      return std::nullopt;
    }
    if (dir.empty()) return name;
    std::string out(dir);
    if (out.back() != '\\' && out.back() != '/' && out.back() != ':') out += (out[0] == '/') ? '/' : '\\';
    return out + name;
  }
  return std::nullopt;
}

}  // namespace platform
