#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/rollback_journal.h"

namespace platform::internal {
namespace {

uint64_t Seed() {
  uint64_t seed = static_cast<uint64_t>(::getpid()) << 32;
  seed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    seed ^= std::random_device{}();
  } catch (...) {
    // No entropy source: pid and clock still keep names apart; O_EXCL does the rest.
  }
  return seed;
}

// Closes a descriptor that failed us already; its own result adds nothing.
void Discard(int fd) { Fs().close(fd); }

}  // namespace

std::string RandomName(std::size_t length) {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937_64 generator{Seed()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += kAlphabet[pick(generator)];
  return out;
}

int OpenUnnamedIn(const std::string& dir, int flags, mode_t mode, bool& unsupported) {
  const int fd = Fs().open(dir.c_str(), O_TMPFILE | flags | O_CLOEXEC, mode);
  unsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR);
  return fd;
}

bool LinkUnnamed(int fd, const std::string& path, bool& unsupported) {
  const std::string byProc = "/proc/self/fd/" + std::to_string(fd);
  int linked = Fs().linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
  if (linked != 0 && errno == ENOENT) {  // no /proc: by the descriptor itself
    linked = Fs().linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
  }
  unsupported = linked != 0 && (errno == ENOENT || errno == EPERM);
  return linked == 0;
}

std::string DirectoryOf(const std::string& hostPath) {
  const auto slash = hostPath.find_last_of(kHostSeparators);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return hostPath.substr(0, 1);
#ifdef _WIN32
  if (slash == 2 && hostPath[1] == ':') return hostPath.substr(0, 3);
#endif
  return hostPath.substr(0, slash);
}

std::string JoinHostPath(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || kHostSeparators.find(out.back()) == std::string_view::npos) out += kHostSeparators.front();
  out += name;
  return out;
}

bool IsHostDirectory(const std::string& hostPath) {
  struct stat st {};
  return Fs().stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> RealHostPath(const std::string& hostPath) {
  char* resolved = Fs().realpath(hostPath.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

// A write replaces the file a link points to and leaves the link in place;
// a dangling link gives its target, so the write creates that file.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (Fs().lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t length = Fs().readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    path = (!target.empty() && target[0] == '/') ? target : DirectoryOf(path) + "/" + target;
  }
  return std::nullopt;  // a loop of links
}

bool WriteAll(int fd, std::string_view bytes) {
  // A file of tens of megabytes in one call can stall the writer for a long
  // time on a busy disk; a megabyte at a time keeps it moving.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = Fs().write(fd, bytes.data() + done, std::min(kChunk, bytes.size() - done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // no progress and no error: give up rather than spin
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

std::optional<std::string> ReadAll(int fd, std::size_t sizeHint) {
  // Read straight into the result: one copy from the kernel, none after.
  std::string bytes(sizeHint + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = Fs().read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

bool SyncDirectory(const std::string& dir) {
  const int fd = Fs().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return errno == EACCES;
  const bool synced = Fs().fsync(fd) == 0 || errno == EINVAL;
  const bool closed = Fs().close(fd) == 0;
  return synced && closed;
}

std::optional<std::string> ReadHostFile(const std::string& hostPath, int& error) {
  error = 0;
  // A rewrite of the file that a killed program left is settled before it is read.
  if (const auto target = FollowLinks(hostPath); !target || !SettleInterruptedRewrite(*target)) {
    error = errno;
    return std::nullopt;
  }
  // Non-blocking, so that opening a FIFO with no writer cannot hang; the
  // descriptor is refused below unless it is a regular file.
  const int fd = Fs().open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  // Only a regular file (or the one a link leads to) is read: a device such
  // as /dev/zero never ends, and a FIFO may never answer.
  struct stat st {};
  const bool known = Fs().fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    Discard(fd);
    return std::nullopt;
  }
  auto bytes = ReadAll(fd, static_cast<std::size_t>(st.st_size));
  if (!bytes) {
    error = errno;
    Discard(fd);
    return std::nullopt;
  }
  if (Fs().close(fd) != 0) {
    error = errno;
    return std::nullopt;
  }
  return bytes;
}

namespace {

// Writes bytes to a new file, syncs it and reads it back: a copy counts only
// when it is whole.
bool WriteAndCheck(int fd, std::string_view bytes) {
  bool ok = WriteAll(fd, bytes) && Fs().fsync(fd) == 0;
  struct stat st {};
  ok = ok && Fs().fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == bytes.size() &&
       Fs().lseek(fd, 0, SEEK_SET) == 0;
  if (ok) {
    const auto back = ReadAll(fd, bytes.size());
    ok = back && *back == bytes;
  }
  return ok;
}

// Removes a file that a failed write made under its name; when that fails
// too, the write tells it left the file behind.
void RemoveMade(const std::string& hostPath) {
  if (Fs().unlink(hostPath.c_str()) != 0) SetLastWriteLeftChanges();
}

// The file made under its own name from the start: what is left where
// neither an unnamed file nor a rename that never replaces can be had.
NewFile WriteNewHostFileInPlace(const std::string& hostPath, std::string_view bytes, mode_t mode) {
  const int fd = Fs().open(hostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return errno == EEXIST ? NewFile::kExists : NewFile::kFailed;
  bool ok = WriteAndCheck(fd, bytes);
  if (Fs().close(fd) != 0) ok = false;
  ok = ok && SyncDirectory(DirectoryOf(hostPath));
  if (!ok) {
    RemoveMade(hostPath);
    return NewFile::kFailed;
  }
  return NewFile::kMade;
}

// Where no unnamed file can be made (Windows, some file systems): written
// under a temporary name beside it and named once whole, by a rename that
// never replaces, so a kill never leaves part of a copy under the copy's
// name (a kept copy that is half there would stand for good: it is never
// written again); the temporary goes at the next write of that name.
NewFile WriteNewHostFileNamed(const std::string& hostPath, std::string_view bytes, mode_t mode) {
  auto temp = CreateTempBeside(hostPath, mode, O_RDWR);
  if (!temp) return NewFile::kFailed;
  bool ok = WriteAndCheck(temp->fd, bytes);
  if (Fs().close(temp->fd) != 0) ok = false;
  if (!ok) {
    Fs().unlink(temp->path.c_str());
    return NewFile::kFailed;
  }
  if (Fs().renameNoReplace(temp->path.c_str(), hostPath.c_str()) != 0) {
    int error = errno;
    // No rename that never replaces: a hard link never replaces either, and
    // gives the whole copy its name in one step; the temporary's name goes.
    const bool linked = (error == EINVAL || error == ENOSYS) &&
                        Fs().linkat(AT_FDCWD, temp->path.c_str(), AT_FDCWD, hostPath.c_str(), 0) == 0;
    if (!linked && (error == EINVAL || error == ENOSYS)) error = errno;
    Fs().unlink(temp->path.c_str());
    if (!linked) {
      // No hard links either (a FAT drive): made under its own name.
      if (error == EPERM || error == ENOSYS || error == EOPNOTSUPP) return WriteNewHostFileInPlace(hostPath, bytes, mode);
      return error == EEXIST ? NewFile::kExists : NewFile::kFailed;
    }
  }
  if (!SyncDirectory(DirectoryOf(hostPath))) {
    RemoveMade(hostPath);
    return NewFile::kFailed;
  }
  return NewFile::kMade;
}

}  // namespace

NewFile WriteNewHostFile(const std::string& hostPath, std::string_view bytes, mode_t mode) {
  ForgetLastWrite();
  struct stat st {};
  if (Fs().lstat(hostPath.c_str(), &st) == 0) return NewFile::kExists;
  if (errno != ENOENT) return NewFile::kFailed;
  // Written without a name and named once whole, so a kill never leaves a
  // part of a copy under the copy's name.
  bool unsupported = false;
  const int fd = OpenUnnamedIn(DirectoryOf(hostPath), O_RDWR, mode, unsupported);
  if (fd < 0) return unsupported ? WriteNewHostFileNamed(hostPath, bytes, mode) : NewFile::kFailed;
  if (!WriteAndCheck(fd, bytes)) {
    Discard(fd);
    return NewFile::kFailed;
  }
  bool cannotLink = false;
  if (!LinkUnnamed(fd, hostPath, cannotLink)) {
    const bool taken = errno == EEXIST;
    Discard(fd);
    if (cannotLink) return WriteNewHostFileNamed(hostPath, bytes, mode);
    return taken ? NewFile::kExists : NewFile::kFailed;
  }
  const bool closed = Fs().close(fd) == 0;
  if (!closed || !SyncDirectory(DirectoryOf(hostPath))) {
    RemoveMade(hostPath);
    return NewFile::kFailed;
  }
  return NewFile::kMade;
}

}  // namespace platform::internal
