#include "platform/wine_server.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/registry.h"

namespace platform {
namespace {

std::string Hex(unsigned long long number) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", number);
  return text;
}

std::string Reason(int error) { return std::strerror(error); }

WineServerProbe Unknown(std::string detail) { return {WineServerState::kUnknown, std::move(detail)}; }

// What the prefix's "wineserver" file names: nothing when there is no such
// file (a Wine that does not write it), an error text when it cannot be read
// or holds no plain folder name.
struct FolderName {
  std::optional<std::string> name;
  std::string error;
};
FolderName DebianFolderName(const std::string& prefix) {
  const std::string file = prefix + "/wineserver";
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return {std::nullopt, file + ": " + Reason(errno)};
  }
  char buffer[256];
  ssize_t length;
  do {
    length = ::read(fd, buffer, sizeof buffer);
  } while (length < 0 && errno == EINTR);
  const int readError = errno;
  ::close(fd);
  if (length < 0) return {std::nullopt, file + ": " + Reason(readError)};
  std::string name(buffer, static_cast<std::size_t>(length));
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  if (name.empty() || static_cast<std::size_t>(length) == sizeof buffer || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos || name == "." || name == "..") {
    return {std::nullopt, file + " does not hold a folder name"};
  }
  return {name, {}};
}

// Where Wine puts its temporary folders, as a Wine program started with this
// environment does: TMPDIR, /tmp when unset; relative to the server's
// working folder, the prefix, when relative.
std::string TemporaryRoot(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp == nullptr) return "/tmp";
  const std::string dir(tmp);
  if (!dir.empty() && dir.front() == '/') return dir;
  return dir.empty() ? prefix : prefix + "/" + dir;
}

enum class SocketState { kAbsent, kAccepts, kUnknown };

// Whether the socket at path accepts a connection. A socket file without a
// server behind it (left by one that was killed) refuses it; Wine starts a
// fresh server then, as this does not count it.
SocketState TryConnect(const std::string& path, std::string& detail) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    detail = path + ": name too long for a socket";
    return SocketState::kUnknown;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    detail = "no socket: " + Reason(errno);
    return SocketState::kUnknown;
  }
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  if (result == 0) return SocketState::kAccepts;
  switch (error) {
    case EAGAIN:  // listening, its queue full: a busy server
    case EINPROGRESS:
      return SocketState::kAccepts;
    case ENOENT:
    case ENOTDIR:
    case ECONNREFUSED:
      return SocketState::kAbsent;
    default:
      detail = path + ": " + Reason(error);
      return SocketState::kUnknown;
  }
}

// A wineserver process of this user that works in the server folder or in
// the prefix itself (where it reads and saves the registry files): found
// whatever TMPDIR it was started with. Processes whose folder cannot be read
// (other users') are passed by.
bool ServerProcessWorksIn(const struct stat& prefix, const std::string& serverFolder) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = ::readdir(proc);
    if (entry == nullptr) break;
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    char name[64] = {};
    const int fd = ::open(("/proc/" + pid + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t got = ::read(fd, name, sizeof name - 1);
    ::close(fd);
    if (got <= 0 || std::strncmp(name, "wineserver", 10) != 0) continue;
    const std::string cwdLink = "/proc/" + pid + "/cwd";
    struct stat cwd {};
    if (::stat(cwdLink.c_str(), &cwd) == 0 && cwd.st_dev == prefix.st_dev && cwd.st_ino == prefix.st_ino) {
      found = true;
      break;
    }
    char path[4096];
    const ssize_t length = ::readlink(cwdLink.c_str(), path, sizeof path - 1);
    if (length <= 0) continue;
    const std::string folder(path, static_cast<std::size_t>(length));
    const std::size_t slash = folder.rfind('/');
    found = slash != std::string::npos && folder.compare(slash + 1, std::string::npos, serverFolder) == 0;
  }
  ::closedir(proc);
  return found;
}

}  // namespace

WineServerProbe ProbeWineServer(const std::string& prefixDirectory) {
  struct stat prefix {};
  if (::stat(prefixDirectory.c_str(), &prefix) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return Unknown(prefixDirectory + ": " + Reason(errno));
  }
  if (!S_ISDIR(prefix.st_mode)) return {};
  const std::string serverFolder =
      "server-" + Hex(static_cast<unsigned long long>(prefix.st_dev)) + "-" +
      Hex(static_cast<unsigned long long>(prefix.st_ino));

  std::vector<std::string> folders;
  const FolderName debian = DebianFolderName(prefixDirectory);
  if (!debian.error.empty()) return Unknown(debian.error);
  if (debian.name) {
    folders.push_back(TemporaryRoot(prefixDirectory) + "/" + *debian.name);
    if (folders.back() != "/tmp/" + *debian.name) folders.push_back("/tmp/" + *debian.name);
  }
  folders.push_back("/tmp/.wine-" + std::to_string(::getuid()));

  std::string unknown;
  for (const std::string& folder : folders) {
    std::string detail;
    switch (TryConnect(folder + "/" + serverFolder + "/socket", detail)) {
      case SocketState::kAccepts: return {WineServerState::kRunning, {}};
      case SocketState::kUnknown:
        if (unknown.empty()) unknown = detail;
        break;
      case SocketState::kAbsent: break;
    }
  }
  if (ServerProcessWorksIn(prefix, serverFolder)) return {WineServerState::kRunning, {}};
  if (!unknown.empty()) return Unknown(unknown);
  return {};
}

MachineRegistryServer ProbeMachineRegistryServer() {
  const std::string file = MachineRegistryFilePath();
  if (file.empty()) return {};
  MachineRegistryServer server;
  const std::size_t slash = file.rfind('/');
  server.prefix = slash == 0 ? "/" : file.substr(0, slash);
  server.probe = ProbeWineServer(server.prefix);
  return server;
}

}  // namespace platform
