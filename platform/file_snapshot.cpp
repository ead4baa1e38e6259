#include "platform/file_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/dos_paths.h"
#include "platform/file_system.h"
#include "platform/file_times.h"
#include "platform/text_file.h"

namespace platform {
namespace {

constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87ULL;
constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4fULL;

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// The byte order does not matter: sums are compared only within one run.
std::uint64_t Load64(const unsigned char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof(value));
  return value;
}

std::uint64_t Avalanche(std::uint64_t value) {
  value ^= value >> 33;
  value *= kPrime2;
  value ^= value >> 29;
  value *= kPrime1;
  value ^= value >> 32;
  return value;
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A stamp this close to now (or ahead of it) may be shared by a change
// still to come.
bool IsRecent(std::int64_t modifiedNs) { return NowNs() - modifiedNs < internal::TimeStampStepNs(); }

void TakeStat(const struct stat& info, FileSnapshot& snapshot) {
  const internal::FileTimes times = internal::TimesOf(info);
  snapshot.exists = true;
  snapshot.size = static_cast<std::uint64_t>(info.st_size);
  snapshot.modifiedNs = times.modifiedNs;
  snapshot.changedNs = times.changedNs;
}

// Pieces of a megabyte: each is summed while it is still in the cache.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Reads a host file whole, once: its snapshot from the open descriptor
// (taken before the bytes, so a change during the read shows later), the
// checksum over each piece as it comes in. With bytes null the bytes are
// summed and not kept. On failure error holds the errno (ENOENT: no file).
bool ReadHostFileWithSnapshot(const std::string& hostPath, std::string* bytes, FileSnapshot& snapshot,
                              int& error) {
  snapshot = FileSnapshot{};
  error = 0;
  const int fd = Fs().open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return false;
  }
  auto fail = [&](int code) {
    error = code;
    Fs().close(fd);
    return false;
  };
  struct stat info {};
  if (Fs().fstat(fd, &info) != 0) return fail(errno);
  // Only a regular file: a device may never end, a FIFO never answer.
  if (!S_ISREG(info.st_mode)) return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  TakeStat(info, snapshot);

  std::string scratch;
  std::string& into = bytes != nullptr ? *bytes : scratch;
  const std::size_t expected = static_cast<std::size_t>(info.st_size);
  into.assign(bytes != nullptr ? expected + 1 : kPiece, '\0');
  FileChecksum checksum;
  std::size_t have = 0;  // bytes read (kept ones when bytes is given)
  std::uint64_t total = 0;
  for (;;) {
    if (bytes != nullptr && have == into.size()) into.resize(into.size() * 2);
    const std::size_t at = bytes != nullptr ? have : 0;
    const std::size_t room = std::min(kPiece, into.size() - at);
    const ssize_t got = Fs().read(fd, into.data() + at, room);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (got == 0) break;
    checksum.Add(std::string_view(into.data() + at, static_cast<std::size_t>(got)));
    total += static_cast<std::uint64_t>(got);
    if (bytes != nullptr) have += static_cast<std::size_t>(got);
  }
  if (bytes != nullptr) into.resize(have);
  if (Fs().close(fd) != 0) {
    error = errno;
    return false;
  }
  snapshot.checksum = checksum.Value();
  // A file that grew or shrank while it was read: its stat is not what the
  // bytes are, so only the checksum can confirm it later.
  snapshot.recent = total != snapshot.size || IsRecent(snapshot.modifiedNs);
  snapshot.size = total;
  return true;
}

}  // namespace

void FileChecksum::Mix(const unsigned char* block) {
  for (int lane = 0; lane < 4; ++lane) {
    lanes_[lane] += Load64(block + 8 * lane) * kPrime2;
    lanes_[lane] = RotateLeft(lanes_[lane], 31) * kPrime1;
  }
}

void FileChecksum::Add(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  total_ += left;
  if (pendingSize_ > 0) {
    const std::size_t take = std::min(left, sizeof(pending_) - pendingSize_);
    std::memcpy(pending_ + pendingSize_, in, take);
    pendingSize_ += take;
    in += take;
    left -= take;
    if (pendingSize_ < sizeof(pending_)) return;
    Mix(pending_);
    pendingSize_ = 0;
  }
  for (; left >= sizeof(pending_); in += sizeof(pending_), left -= sizeof(pending_)) Mix(in);
  if (left > 0) std::memcpy(pending_, in, left);
  pendingSize_ = left;
}

std::uint64_t FileChecksum::Value() const {
  std::uint64_t value = total_ * kPrime1;
  for (int lane = 0; lane < 4; ++lane) value = RotateLeft(value ^ Avalanche(lanes_[lane]), 27) * kPrime2;
  // The last piece, byte by byte with its place.
  for (std::size_t i = 0; i < pendingSize_; ++i) value = RotateLeft(value ^ (pending_[i] * kPrime1), 11) * kPrime2;
  return Avalanche(value);
}

std::uint64_t ChecksumOf(std::string_view bytes) {
  FileChecksum checksum;
  checksum.Add(bytes);
  return checksum.Value();
}

std::optional<std::string> ReadFileBytes(std::string_view path, FileSnapshot& snapshot) {
  snapshot = FileSnapshot{};
  const auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  std::string bytes;
  int error = 0;
  if (!ReadHostFileWithSnapshot(*host, &bytes, snapshot, error)) {
    snapshot = FileSnapshot{};
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path, FileSnapshot& snapshot) {
  auto bytes = ReadFileBytes(path, snapshot);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

std::optional<FileSnapshot> TakeFileSnapshot(std::string_view path) {
  FileSnapshot snapshot;
  const auto host = ToHostPath(path);
  if (!host) return snapshot;  // no drive: no file
  int error = 0;
  if (ReadHostFileWithSnapshot(*host, nullptr, snapshot, error)) return snapshot;
  if (error == ENOENT) return FileSnapshot{};
  return std::nullopt;
}

FileSnapshot SnapshotOfWritten(std::string_view path, std::string_view bytes) {
  return SnapshotOfWritten(path, bytes.size(), ChecksumOf(bytes));
}

FileSnapshot SnapshotOfWritten(std::string_view path, std::uint64_t size, std::uint64_t checksum) {
  FileSnapshot snapshot;
  snapshot.exists = true;
  snapshot.size = size;
  snapshot.checksum = checksum;
  snapshot.recent = true;
  const auto host = ToHostPath(path);
  struct stat info {};
  if (host && Fs().stat(host->c_str(), &info) == 0) {
    TakeStat(info, snapshot);
    // Another program's size, if one wrote in between: the checksum of ours tells.
    snapshot.recent = true;
  }
  return snapshot;
}

bool FileUnchangedSince(std::string_view path, FileSnapshot& snapshot) {
  const auto host = ToHostPath(path);
  if (!host) return !snapshot.exists;
  struct stat info {};
  if (Fs().stat(host->c_str(), &info) != 0) return errno == ENOENT && !snapshot.exists;
  if (!snapshot.exists || !S_ISREG(info.st_mode)) return false;
  const internal::FileTimes times = internal::TimesOf(info);
  if (static_cast<std::uint64_t>(info.st_size) != snapshot.size || times.modifiedNs != snapshot.modifiedNs ||
      times.changedNs != snapshot.changedNs) {
    return false;
  }
  if (!snapshot.recent) return true;
  FileSnapshot now;
  int error = 0;
  if (!ReadHostFileWithSnapshot(*host, nullptr, now, error)) return false;
  if (now.checksum != snapshot.checksum || now.size != snapshot.size || now.modifiedNs != snapshot.modifiedNs ||
      now.changedNs != snapshot.changedNs) {
    return false;
  }
  // Confirmed by its bytes; once its stamp is old, the stat alone will do.
  snapshot.recent = now.recent;
  return true;
}

}  // namespace platform
