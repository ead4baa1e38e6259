#include "platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/dos_paths.h"
#include "platform/file_system.h"

namespace platform {
namespace {

// The bound socket; the name is free again once it is closed, and the
// kernel closes it when the process dies.
class SocketInstanceLock final : public InstanceLock {
 public:
  explicit SocketInstanceLock(int fd) : fd_(fd) {}
  ~SocketInstanceLock() override {
    if (fd_ >= 0) ::close(fd_);
  }
  SocketInstanceLock(const SocketInstanceLock&) = delete;
  SocketInstanceLock& operator=(const SocketInstanceLock&) = delete;

 private:
  int fd_;
};

// The program name as one part of the name, without separators.
std::string NamePart(std::string_view programName) {
  std::string out(programName);
  for (char& c : out) {
    if (c == '/' || c == '\0' || c == ':') c = '_';
  }
  return out.substr(0, 32);
}

// The prefix directory by device and inode, so that two spellings of one
// prefix share the lock; a prefix that is not there yet by its path.
std::string PrefixKey() {
  const std::string prefix = WinePrefixDirectory();
  char key[64];
  struct stat info {};
  if (!prefix.empty() && Fs().stat(prefix.c_str(), &info) == 0) {
    std::snprintf(key, sizeof key, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
  } else {
    std::snprintf(key, sizeof key, "p%zx", std::hash<std::string>{}(prefix));
  }
  return key;
}

std::string InstanceName(std::string_view programName, std::string_view kind) {
  return "orvalis-" + NamePart(programName) + "-" + std::to_string(::getuid()) + "-" + PrefixKey() + "." +
         std::string(kind);
}

}  // namespace

std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName) {
  const std::string name = InstanceName(programName, "lock");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const auto* where = reinterpret_cast<const sockaddr*>(&address);

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // No socket to lock with: running unguarded beats refusing to start.
  if (fd < 0) return std::make_unique<SocketInstanceLock>(-1);
  // Listening lets a later start ask who holds the name.
  if (::bind(fd, where, length) == 0 && ::listen(fd, 4) == 0) return std::make_unique<SocketInstanceLock>(fd);
  const int error = errno;
  ::close(fd);
  if (error != EADDRINUSE) return std::make_unique<SocketInstanceLock>(-1);
  // Abstract names carry no permissions: only a copy of this user's counts,
  // so another user cannot keep the program from starting by taking the name.
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return nullptr;
  ucred holder{};
  socklen_t size = sizeof holder;
  const bool known = ::connect(probe, where, length) == 0 &&
                     ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0;
  ::close(probe);
  if (known && holder.uid != ::getuid()) return std::make_unique<SocketInstanceLock>(-1);
  return nullptr;  // another copy holds it
}

std::string AnotherCopyText(std::string_view programName) {
  const std::string prefix = WinePrefixDirectory();
  return std::string(programName) + ": another copy is already running for the Wine prefix " +
         (prefix.empty() ? std::string("(none)") : prefix) + "; this one ends\n";
}

std::string InstanceSocketName(std::string_view programName) { return InstanceName(programName, "focus"); }

}  // namespace platform
