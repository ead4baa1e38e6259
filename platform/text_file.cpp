#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"

namespace platform {
namespace internal {
namespace {

std::mutex g_faultMutex;
WriteFaults g_faults;

WriteFaults CurrentFaults() {
  std::lock_guard<std::mutex> lock(g_faultMutex);
  return g_faults;
}

// Follows a chain of symlinks so that a write replaces the file a link points
// to and leaves the link itself in place. A dangling link gives its target.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    path = (!target.empty() && target[0] == '/') ? target : HostDirectoryOf(path) + "/" + target;
  }
  return std::nullopt;  // a loop of links
}

bool WriteAll(int fd, std::string_view bytes, const WriteFaults& faults) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (faults.failWriteAfterBytes) {
      if (done >= *faults.failWriteAfterBytes) {
        errno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, *faults.failWriteAfterBytes - done);
    }
    const ssize_t written = ::write(fd, bytes.data() + done, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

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

}  // namespace

std::string HostDirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string HostNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomName(std::size_t length) {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937_64 generator{Seed()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += kAlphabet[pick(generator)];
  return out;
}

void SetWriteFaults(const WriteFaults& faults) {
  std::lock_guard<std::mutex> lock(g_faultMutex);
  g_faults = faults;
}

void ClearWriteFaults() { SetWriteFaults(WriteFaults{}); }

std::optional<std::string> ReadHostFile(const std::string& hostPath, int& error) {
  error = 0;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool WriteHostFileAtomic(const std::string& hostPath, std::string_view bytes, FileAccess access) {
  const auto target = FollowLinks(hostPath);
  if (!target) return false;
  struct stat old {};
  const bool existed = ::stat(target->c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return false;
  if (!existed && errno != ENOENT) return false;

  // The new file is made beside the target so the rename stays on one file
  // system; a leading dot keeps it out of directory listings while it exists.
  const std::string dir = HostDirectoryOf(*target);
  const std::string stem = "." + HostNameOf(*target).substr(0, 200) + ".";
  const mode_t createMode = (existed || access == FileAccess::kPrivate) ? 0600 : 0666;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/" + stem + RandomName(6) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  const WriteFaults faults = CurrentFaults();
  bool ok = WriteAll(fd, bytes, faults);
  if (ok && existed) {
    // Keep the old file's owner where we may (root editing a user's file) and
    // its permission bits always.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  if (ok && (faults.failSync || ::fsync(fd) != 0)) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && (faults.failRename || ::rename(temp.c_str(), target->c_str()) != 0)) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

}  // namespace internal

std::optional<std::string> ReadFileBytes(std::string_view path) {
  auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  int error = 0;
  return internal::ReadHostFile(*host, error);
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  // Host tables run to 100,000 lines and more: one allocation for the list.
  lines.reserve(static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes->size();
    std::size_t textEnd = end;
    if (!last && textEnd > start && (*bytes)[textEnd - 1] == '\r') --textEnd;
    lines.emplace_back(*bytes, start, textEnd - start);
    start = last ? end : end + 1;
  }
  return lines;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes, FileAccess access) {
  auto host = ToHostPath(path);
  return host && internal::WriteHostFileAtomic(*host, bytes, access);
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    FileAccess access) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return WriteFileAtomic(path, bytes, access);
}

bool AppendTextLine(std::string_view path, std::string_view line) {
  auto host = ToHostPath(path);
  if (!host) return false;
  int error = 0;
  auto bytes = internal::ReadHostFile(*host, error);
  if (!bytes) {
    if (error != ENOENT) return false;
    bytes.emplace();
  }
  // A last line without its line end would otherwise run into the new one.
  if (!bytes->empty() && bytes->back() != '\n') *bytes += "\r\n";
  *bytes += line;
  *bytes += "\r\n";
  // The whole file is replaced, so a failure leaves the old one whole.
  return internal::WriteHostFileAtomic(*host, *bytes, FileAccess::kNormal);
}

std::vector<std::string> SplitIntoPieces(std::string_view line, std::size_t limit) {
  std::vector<std::string> pieces;
  if (limit == 0 || line.empty()) {
    pieces.emplace_back(line);
    return pieces;
  }
  for (std::size_t start = 0; start < line.size(); start += limit) {
    pieces.emplace_back(line.substr(start, limit));
  }
  return pieces;
}

}  // namespace platform
