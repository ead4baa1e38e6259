// Replacing a whole file. The new bytes go to a file beside the old one that
// is renamed over it (a file with no name until it is complete, where the
// file system can make one; temporaries a killed write left are removed by
// the next write of the same file), so that a failure at any step leaves the old file
// whole, when that new file can be given everything the old one had (one
// link, owner, group, mode). Otherwise the old file is rewritten in place,
// which keeps its links, owner and group, under a rollback journal
// (platform/rollback_journal.h): its old bytes are put back when a step of
// that rewrite fails, or by the next run when the program is killed in it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/private_files.h"
#include "platform/rollback_journal.h"

namespace platform::internal {
namespace {

constexpr mode_t kOwnerOnly = 0600;

bool MayWrite(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return Fs().access(path.c_str(), W_OK) == 0;
}

enum class Outcome { kDone, kFailed, kCannotKeep };

// Our temporaries beside a file: "." + its name + "." + kRandomLength
// letters or digits + ".tmp", with a leading dot to keep them out of
// listings; the same directory keeps the rename on one file system.
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kTempSuffix = ".tmp";

// "." + the target's name + ".": the temporaries' names begin with it.
std::string TempStemName(const std::string& target) {
  const auto slash = target.find_last_of(kHostSeparators);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return "." + name.substr(0, 200) + ".";
}

std::string TempStem(const std::string& target) { return JoinHostPath(DirectoryOf(target), TempStemName(target)); }

bool IsOurTempName(std::string_view entry, std::string_view stemName) {
  if (entry.size() != stemName.size() + kRandomLength + kTempSuffix.size() ||
      entry.substr(0, stemName.size()) != stemName || !entry.ends_with(kTempSuffix)) {
    return false;
  }
  for (const char c : entry.substr(stemName.size(), kRandomLength)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Removes the temporaries a killed write of target left beside it. Best
// effort: a listing that fails leaves them for the next write.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string stemName = TempStemName(target);
  const std::string dir = DirectoryOf(target);
  DIR* stream = Fs().opendir(dir.c_str());
  if (stream == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = Fs().readdir(stream)) {
    if (IsOurTempName(entry->d_name, stemName)) stale.push_back(JoinHostPath(dir, entry->d_name));
  }
  Fs().closedir(stream);
  for (const std::string& path : stale) {
    struct stat st {};
    if (Fs().lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) Fs().unlink(path.c_str());
  }
}

// A file with no name beside target, where the file system can make one.
std::optional<TempFile> CreateUnnamedBeside(const std::string& target, mode_t mode, bool& unsupported) {
  const int fd = OpenUnnamedIn(DirectoryOf(target), O_WRONLY, mode, unsupported);
  if (fd < 0) return std::nullopt;
  return TempFile{{}, fd};
}

// Gives a complete unnamed file a fresh name beside target, to be renamed over it.
bool NameUnnamed(TempFile& temp, const std::string& target, bool& unsupported) {
  const std::string stem = TempStem(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + Fs().randomName(kRandomLength) + std::string(kTempSuffix);
    if (LinkUnnamed(temp.fd, name, unsupported)) {
      temp.path = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

void Remove(const TempFile& temp) {
  Fs().close(temp.fd);
  if (!temp.path.empty()) Fs().unlink(temp.path.c_str());
}

// Gives the new file the old one's owner, group and mode (owner-only for a
// private file); kCannotKeep when one of them cannot be given.
Outcome TakeOver(int fd, const struct stat& old, bool isPrivate) {
  struct stat made {};
  if (Fs().fstat(fd, &made) != 0) return Outcome::kFailed;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      Fs().fchown(fd, old.st_uid, old.st_gid) != 0) {
    return Outcome::kCannotKeep;
  }
  if (Fs().fchmod(fd, isPrivate ? kOwnerOnly : (old.st_mode & 07777)) != 0) return Outcome::kCannotKeep;
  return Outcome::kDone;
}

Outcome ReplaceByRename(const std::string& target, const ByteSource& bytes, const struct stat* old,
                        bool isPrivate, bool& changed, bool unnamedFirst = true) {
  // Owner-only until the old file's bits are given, so no one can open it meanwhile.
  const mode_t createMode = (old != nullptr || isPrivate) ? kOwnerOnly : 0666;
  bool unsupported = !unnamedFirst;
  std::optional<TempFile> temp;
  if (unnamedFirst) temp = CreateUnnamedBeside(target, createMode, unsupported);
  if (!temp && unsupported) temp = CreateTempBeside(target, createMode);
  if (!temp) {
    // A directory the user may not write: the old file can still be rewritten.
    if (old != nullptr && (errno == EACCES || errno == EPERM)) return Outcome::kCannotKeep;
    return Outcome::kFailed;
  }
  if (old != nullptr) {
    if (const Outcome taken = TakeOver(temp->fd, *old, isPrivate); taken != Outcome::kDone) {
      Remove(*temp);
      return taken;
    }
  } else if (isPrivate && Fs().fchmod(temp->fd, kOwnerOnly) != 0) {
    // Where the creation mode is not the whole story (Windows' access lists).
    Remove(*temp);
    return Outcome::kFailed;
  }
  if (!WriteAllFrom(temp->fd, bytes) || Fs().fsync(temp->fd) != 0) {
    Remove(*temp);
    return Outcome::kFailed;
  }
  if (temp->path.empty()) {
    bool cannotLink = false;
    if (!NameUnnamed(*temp, target, cannotLink)) {
      Remove(*temp);
      if (cannotLink) return ReplaceByRename(target, bytes, old, isPrivate, changed, false);
      return Outcome::kFailed;
    }
  }
  bool ok = Fs().close(temp->fd) == 0;
  ok = ok && Fs().rename(temp->path.c_str(), target.c_str()) == 0;
  if (!ok) {
    Fs().unlink(temp->path.c_str());
    return Outcome::kFailed;
  }
  changed = true;
  return SyncDirectory(DirectoryOf(target)) ? Outcome::kDone : Outcome::kFailed;
}

bool RewriteInPlace(const std::string& target, std::string_view bytes, bool isPrivate, bool& changed) {
  const int fd = Fs().open(target.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = Fs().fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && isPrivate && (st.st_mode & 07777) != kOwnerOnly) ok = Fs().fchmod(fd, kOwnerOnly) == 0;
  std::optional<std::string> old;
  if (ok) old = ReadAll(fd, static_cast<std::size_t>(st.st_size));
  ok = ok && old.has_value();
  // Space for a longer file is claimed first, so a full disk stops the
  // rewrite before it has changed a byte.
  if (ok && bytes.size() > old->size() &&
      Fs().fallocate(fd, 0, static_cast<off_t>(bytes.size())) != 0) {
    ok = errno == EOPNOTSUPP || errno == ENOSYS;
  }
  // The old bytes are on disk in the journal before the first one changes,
  // so a kill in the middle leaves what the next run needs to put them back.
  std::optional<RewriteJournal> journal;
  if (ok) {
    journal = RewriteJournal::Begin(target, st, *old, bytes);
    ok = journal.has_value();
  }
  if (ok && OverwriteWhole(fd, bytes)) {
    journal->Finish();
  } else if (ok) {
    ok = false;
    const int error = errno;
    // The old bytes back at once; when even that fails, the journal stays
    // and the next read or write of the file puts them back.
    if (OverwriteWhole(fd, *old)) {
      journal->Finish();
    } else {
      SetLastWriteLeftChanges();
    }
    errno = error;
  }
  changed = ok;
  if (Fs().close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

bool OverwriteWhole(int fd, std::string_view bytes) {
  return Fs().lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
         Fs().ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && Fs().fsync(fd) == 0;
}

std::optional<TempFile> CreateTempBeside(const std::string& target, mode_t mode, int access) {
  const std::string stem = TempStem(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    TempFile temp{stem + Fs().randomName(kRandomLength) + std::string(kTempSuffix)};
    temp.fd = Fs().open(temp.path.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (temp.fd >= 0) return temp;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

bool MayReplaceFile(const std::string& hostPath) {
  const auto target = FollowLinks(hostPath);
  if (!target) return false;
  struct stat st {};
  return Fs().stat(target->c_str(), &st) == 0 && MayWrite(*target, st);
}

namespace {

thread_local bool g_lastWriteUnsynced = false;
thread_local bool g_lastWriteLeftChanges = false;

bool Replace(const std::string& hostPath, const ByteSource& bytes, bool& changed) {
  changed = false;
  const auto target = FollowLinks(hostPath);
  if (!target) return false;
  // A rewrite of it that a killed program left is settled first.
  if (!SettleInterruptedRewrite(*target)) return false;
  const bool isPrivate = IsPrivateHostPath(hostPath) || IsPrivateHostPath(*target);
  RemoveStaleTemporaries(*target);
  struct stat old {};
  if (Fs().stat(target->c_str(), &old) != 0) {
    if (errno != ENOENT) return false;
    return ReplaceByRename(*target, bytes, nullptr, isPrivate, changed) == Outcome::kDone;
  }
  if (!MayWrite(*target, old)) return false;
  if (old.st_nlink == 1) {
    const Outcome outcome = ReplaceByRename(*target, bytes, &old, isPrivate, changed);
    if (outcome != Outcome::kCannotKeep) return outcome == Outcome::kDone;
  }
  // In place the old bytes are kept to put back: the new ones come whole.
  const std::optional<std::string> whole = Collect(bytes);
  return whole && RewriteInPlace(*target, *whole, isPrivate, changed);
}

}  // namespace

bool ReplaceHostFileFrom(const std::string& hostPath, const ByteSource& bytes, bool* changedOut) {
  ForgetLastWrite();
  bool changed = false;
  const bool ok = Replace(hostPath, bytes, changed);
  g_lastWriteUnsynced = !ok && changed;
  if (changedOut != nullptr) *changedOut = changed;
  return ok;
}

bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes, bool* changedOut) {
  return ReplaceHostFileFrom(hostPath, [bytes](const ByteSink& write) { return write(bytes); }, changedOut);
}

bool LastWriteUnsynced() { return g_lastWriteUnsynced; }

bool LastWriteLeftChanges() { return g_lastWriteLeftChanges; }

void SetLastWriteLeftChanges() { g_lastWriteLeftChanges = true; }

void ForgetLastWrite() {
  g_lastWriteLeftChanges = false;
  g_lastWriteUnsynced = false;
}

}  // namespace platform::internal

namespace platform {
bool LastWriteMayNotBeOnDisk() { return internal::LastWriteUnsynced(); }
bool LastWriteMayHaveChangedOld() { return internal::LastWriteLeftChanges(); }
}  // namespace platform
