#include "platform/single_instance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/env.h"
#include "platform/file_system.h"

namespace platform {
namespace {

// The open lock file; the lock goes with the descriptor, so it also goes
// when the process dies.
class FileInstanceLock final : public InstanceLock {
 public:
  explicit FileInstanceLock(int fd) : fd_(fd) {}
  ~FileInstanceLock() override {
    if (fd_ >= 0) Fs().close(fd_);
  }
  FileInstanceLock(const FileInstanceLock&) = delete;
  FileInstanceLock& operator=(const FileInstanceLock&) = delete;

 private:
  int fd_;
};

std::string HomeDirectory() {
  if (auto home = GetEnv("HOME"); home && !home->empty()) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return "/tmp";
}

std::string LockDirectory() {
  if (auto runtime = GetEnv("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) return *runtime;
  return HomeDirectory();
}

// Creates dir and the folders above it as needed (owner only, as a runtime
// folder should be).
bool EnsureDirectory(const std::string& dir) {
  struct stat st {};
  if (Fs().stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (Fs().mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return Fs().stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program name as one plain file-name part.
std::string FileNamePart(std::string_view programName) {
  std::string out(programName);
  for (char& c : out) {
    if (c == '/' || c == '\0') c = '_';
  }
  return out;
}

std::string InstanceFile(std::string_view programName, std::string_view suffix) {
  std::string dir = LockDirectory();
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir + "/orvalis-" + FileNamePart(programName) + std::string(suffix);
}

}  // namespace

std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName) {
  if (!EnsureDirectory(LockDirectory())) {
    // No place for a lock: running unguarded beats refusing to start.
    return std::make_unique<FileInstanceLock>(-1);
  }
  const std::string path = InstanceFile(programName, ".lock");
  const int fd = Fs().open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::make_unique<FileInstanceLock>(-1);
  while (Fs().flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    Fs().close(fd);
    if (error == EWOULDBLOCK) return nullptr;  // another copy holds it
    return std::make_unique<FileInstanceLock>(-1);
  }
  return std::make_unique<FileInstanceLock>(fd);
}

std::string InstanceSocketPath(std::string_view programName) {
  return InstanceFile(programName, ".sock");
}

}  // namespace platform
