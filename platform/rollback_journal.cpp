#include "platform/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/file.h>
#endif

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/standard_error.h"

namespace platform {
namespace internal {
namespace {

constexpr std::string_view kMagic = "ORVALIS ROLLBACK JOURNAL 1\n";
constexpr std::string_view kSuffix = ".orvjournal";
// Which build wrote a journal: a file's identity (device, inode) is told
// differently by the two, so it is compared only within one.
#ifdef _WIN32
constexpr std::string_view kBuild = "win32";
#else
constexpr std::string_view kBuild = "posix";
#endif

// FNV-1a, 64 bits: enough to tell a torn journal or a half-rewritten file
// from the bytes it should hold (no one forges these).
uint64_t Checksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char digits[17] = {};
  for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
  return std::string(digits, 16);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of(kHostSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a journal says.
struct Header {
  std::string target;
  std::string build;
  unsigned long long device = 0, inode = 0;
  std::size_t oldLength = 0, newLength = 0;
  uint64_t oldSum = 0, newSum = 0;
  std::string_view oldBytes;
};

std::string MakeHeader(const std::string& target, const struct stat& st, std::string_view oldBytes,
                       std::string_view newBytes) {
  std::string header(kMagic);
  header += "target " + std::to_string(target.size()) + "\n" + target + "\n";
  header += "file " + std::string(kBuild) + " " + std::to_string(static_cast<unsigned long long>(st.st_dev)) + " " +
            std::to_string(static_cast<unsigned long long>(st.st_ino)) + "\n";
  header += "old " + std::to_string(oldBytes.size()) + " " + Hex(Checksum(oldBytes)) + "\n";
  header += "new " + std::to_string(newBytes.size()) + " " + Hex(Checksum(newBytes)) + "\n";
  header += "header " + Hex(Checksum(header)) + "\n";
  return header;
}

// Reads "word " and the text up to the next "\n" from rest.
std::optional<std::string_view> Field(std::string_view& rest, std::string_view word) {
  if (!rest.starts_with(word) || rest.size() <= word.size() || rest[word.size()] != ' ') return std::nullopt;
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view value = rest.substr(word.size() + 1, end - word.size() - 1);
  rest.remove_prefix(end + 1);
  return value;
}

template <typename Number>
bool TakeNumber(std::string_view& text, Number& out, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

// The header of a whole journal; nullopt when it is torn or not one.
std::optional<Header> Parse(std::string_view journal) {
  if (!journal.starts_with(kMagic)) return std::nullopt;
  std::string_view rest = journal.substr(kMagic.size());
  Header h;
  auto length = Field(rest, "target");
  std::size_t targetLength = 0;
  if (!length || !TakeNumber(*length, targetLength) || !length->empty() || rest.size() < targetLength + 1 ||
      rest[targetLength] != '\n') {
    return std::nullopt;
  }
  h.target = std::string(rest.substr(0, targetLength));
  rest.remove_prefix(targetLength + 1);
  auto file = Field(rest, "file");
  if (!file) return std::nullopt;
  const std::size_t space = file->find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  h.build = std::string(file->substr(0, space));
  file->remove_prefix(space + 1);
  if (!TakeNumber(*file, h.device) || !TakeNumber(*file, h.inode) || !file->empty()) return std::nullopt;
  auto old = Field(rest, "old");
  if (!old || !TakeNumber(*old, h.oldLength) || !TakeNumber(*old, h.oldSum, 16) || !old->empty()) return std::nullopt;
  auto made = Field(rest, "new");
  if (!made || !TakeNumber(*made, h.newLength) || !TakeNumber(*made, h.newSum, 16) || !made->empty()) {
    return std::nullopt;
  }
  const std::size_t headerEnd = journal.size() - rest.size();
  auto sum = Field(rest, "header");
  uint64_t headerSum = 0;
  if (!sum || !TakeNumber(*sum, headerSum, 16) || !sum->empty() ||
      headerSum != Checksum(journal.substr(0, headerEnd))) {
    return std::nullopt;
  }
  if (rest.size() != h.oldLength || Checksum(rest) != h.oldSum) return std::nullopt;
  h.oldBytes = rest;
  return h;
}

// Whether bytes are (the start of) something this module wrote: only such
// a file is removed when it does not check out.
bool LooksLikeJournal(std::string_view bytes) {
  return bytes.starts_with(kMagic) || std::string_view(kMagic).starts_with(bytes);
}

// A journal in the suite's folder is named by its file's identity, which
// every spelling of the file's path shares.
std::string JournalInFolder(const std::string& folder, const struct stat& st) {
  return JoinHostPath(folder, std::to_string(static_cast<unsigned long long>(st.st_dev)) + "-" +
                                  std::to_string(static_cast<unsigned long long>(st.st_ino)) + std::string(kSuffix));
}

bool Exclusive(int fd) { return Fs().flock(fd, LOCK_EX | LOCK_NB) == 0; }

// What the user is told, once per file.
std::mutex g_sayMutex;
std::string g_program;
std::set<std::string> g_toldUnsettled;

void Say(const std::string& target, std::string_view what) {
  std::string line;
  {
    std::lock_guard<std::mutex> lock(g_sayMutex);
    if (!g_program.empty()) line = g_program + ": ";
  }
  line += target + " was being rewritten when a program of the suite was stopped; " + std::string(what);
  SayOnStandardError(line);
}

void SayUnsettled(const std::string& target, int error) {
  {
    std::lock_guard<std::mutex> lock(g_sayMutex);
    if (!g_toldUnsettled.insert(target).second) return;
  }
  Say(target, "its old contents could not be put back (" + std::string(std::strerror(error)) +
                  "), so it is left alone until they can be.");
}

// Outcome of looking at one journal.
enum class Settled { kDone, kBusy, kFailed };

// Puts the file a complete journal names right: the new bytes stay when the
// rewrite had finished, otherwise the old ones go back.
bool PutRight(const std::string& target, const Header& h, bool& removeJournal) {
  removeJournal = false;
  struct stat st {};
  if (Fs().stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    removeJournal = true;  // the file is gone: nothing to put back into
    return true;
  }
  if (h.build == kBuild && (static_cast<unsigned long long>(st.st_dev) != h.device ||
                            static_cast<unsigned long long>(st.st_ino) != h.inode)) {
    removeJournal = true;  // another file has taken the name since: it is not ours to change
    return true;
  }
  const int fd = Fs().open(target.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return false;
  auto now = ReadAll(fd, static_cast<std::size_t>(st.st_size));
  bool ok = now.has_value();
  if (ok && now->size() == h.newLength && Checksum(*now) == h.newSum) {
    Say(target, "the rewrite had finished, so its new contents were kept.");
  } else if (ok) {
    ok = (*now == h.oldBytes && Fs().fsync(fd) == 0) || OverwriteWhole(fd, h.oldBytes);
    if (ok) Say(target, "its old contents have been put back.");
  }
  const int error = errno;
  if (Fs().close(fd) != 0 && ok) return false;
  errno = error;
  removeJournal = ok;
  return ok;
}

// Settles the journal at path; target is the file it must name (empty: the
// one it names, for a journal in the suite's own folder).
Settled SettleJournal(const std::string& path, const std::string& expected, bool beside) {
  const int fd = Fs().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? Settled::kDone : Settled::kFailed;
  struct stat st {};
  bool ok = Fs().fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    Fs().close(fd);
    return Settled::kDone;  // not a journal of ours
  }
#ifndef _WIN32
  if (ok && st.st_uid != ::geteuid()) {
    Fs().close(fd);
    return Settled::kDone;  // another user's: never taken to change our files
  }
#endif
  if (ok && !Exclusive(fd)) {
    const bool busy = errno == EWOULDBLOCK || errno == EAGAIN;
    Fs().close(fd);
    return busy ? Settled::kBusy : Settled::kFailed;  // busy: a rewrite under way in another process
  }
  std::optional<std::string> bytes;
  if (ok) bytes = ReadAll(fd, static_cast<std::size_t>(st.st_size));
  if (!bytes) {
    const int error = errno;
    Fs().close(fd);
    errno = error;
    return Settled::kFailed;
  }
  bool remove = false;
  Settled outcome = Settled::kDone;
  if (const auto header = Parse(*bytes)) {
    const std::string target = beside ? expected : header->target;
    // A journal beside a file is that file's only.
    if (beside && BaseName(header->target) != BaseName(expected)) {
      remove = false;
    } else if (!PutRight(target, *header, remove)) {
      SayUnsettled(target, errno);
      outcome = Settled::kFailed;
    }
  } else {
    remove = LooksLikeJournal(*bytes);  // torn: its file was not yet touched
  }
  const int error = errno;
  if (remove) Fs().unlink(path.c_str());
  Fs().close(fd);
  errno = error;
  return outcome;
}

// The file a journal beside it is for: ".NAME.orvjournal" -> NAME.
std::optional<std::string> TargetOfBesideName(const std::string& dir, std::string_view name) {
  if (name.size() <= 1 + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix)) return std::nullopt;
  return JoinHostPath(dir, name.substr(1, name.size() - 1 - kSuffix.size()));
}

// The journals in dir (names ending in kSuffix).
std::vector<std::string> JournalsIn(const std::string& dir) {
  std::vector<std::string> names;
  DIR* stream = Fs().opendir(dir.c_str());
  if (stream == nullptr) return names;
  while (const dirent* entry = Fs().readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name.ends_with(kSuffix)) names.emplace_back(name);
  }
  Fs().closedir(stream);
  return names;
}

}  // namespace

std::string JournalBeside(const std::string& target) {
  return JoinHostPath(DirectoryOf(target), "." + BaseName(target) + std::string(kSuffix));
}

std::optional<std::string> JournalFolder(bool make) {
#ifdef _WIN32
  const auto base = GetEnv("LOCALAPPDATA");
  if (!base || base->empty()) return std::nullopt;
  const std::string suite = JoinHostPath(*base, "Orvalis");
  const std::string folder = JoinHostPath(suite, "journal");
  if (make && Fs().mkdir(suite.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
#else
  const std::string prefix = WinePrefixDirectory();
  if (prefix.empty()) return std::nullopt;
  const std::string folder = JoinHostPath(prefix, ".orvalis-journal");
#endif
  if (make) {
    if (Fs().mkdir(folder.c_str(), 0700) == 0) {
      if (!SyncDirectory(DirectoryOf(folder))) return std::nullopt;  // so that the folder outlives a crash
    } else if (errno != EEXIST) {
      return std::nullopt;
    }
  }
  return folder;
}

std::optional<RewriteJournal> RewriteJournal::Begin(const std::string& target, const struct stat& st,
                                                    std::string_view oldBytes, std::string_view newBytes) {
  std::string journal = MakeHeader(target, st, oldBytes, newBytes);
  journal += oldBytes;
  std::string path = JournalBeside(target);
  int fd = Fs().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EPERM)) {
    // A folder the user may not write: the suite's own folder keeps it.
    const auto folder = JournalFolder(true);
    if (!folder) {
      errno = EACCES;
      return std::nullopt;
    }
    path = JournalInFolder(*folder, st);
    fd = Fs().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) return std::nullopt;
  // Locked from its first byte, so that no other process takes it for the
  // journal of a killed rewrite; owner-only, as the old bytes may hold a
  // password (on Windows this is what takes the folder's access list away).
  const bool ok = Exclusive(fd) && Fs().fchmod(fd, 0600) == 0 && WriteAll(fd, journal) && Fs().fsync(fd) == 0 &&
                  SyncDirectory(DirectoryOf(path));
  if (!ok) {
    const int error = errno;
    Fs().unlink(path.c_str());
    Fs().close(fd);
    errno = error;
    return std::nullopt;
  }
  return RewriteJournal(std::move(path), fd);
}

RewriteJournal::RewriteJournal(RewriteJournal&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
  other.fd_ = -1;
}

RewriteJournal& RewriteJournal::operator=(RewriteJournal&& other) noexcept {
  if (this != &other) {
    Keep();
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

RewriteJournal::~RewriteJournal() { Keep(); }

void RewriteJournal::Finish() {
  if (fd_ < 0) return;
  // Removed while still locked; a removal lost to a crash leaves a journal
  // whose file holds the new bytes, which the next run keeps.
  Fs().unlink(path_.c_str());
  Keep();
}

void RewriteJournal::Keep() {
  if (fd_ < 0) return;
  Fs().close(fd_);
  fd_ = -1;
}

bool SettleInterruptedRewrite(const std::string& target) {
  std::vector<std::pair<std::string, bool>> journals{{JournalBeside(target), true}};
  if (const auto folder = JournalFolder(false)) {
    struct stat st {};
    if (Fs().stat(target.c_str(), &st) == 0) {
      journals.emplace_back(JournalInFolder(*folder, st), false);
    } else if (errno != ENOENT && errno != ENOTDIR) {
      return false;
    }
  }
  for (const auto& [path, beside] : journals) {
    struct stat st {};
    if (Fs().lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR || errno == EACCES) continue;
      return false;
    }
    if (SettleJournal(path, target, beside) == Settled::kFailed) return false;
  }
  return true;
}

}  // namespace internal

void RecoverInterruptedWrites(std::string_view programName) {
  using namespace internal;
  {
    std::lock_guard<std::mutex> lock(g_sayMutex);
    g_program = std::string(programName);
  }
  if (const auto folder = JournalFolder(false)) {
    for (const std::string& name : JournalsIn(*folder)) SettleJournal(JoinHostPath(*folder, name), {}, false);
  }
  std::set<std::string> folders;
  std::vector<std::string> places{WindowsDirectory(), "c:\\"};
  if (const auto etc = GetEnv("ETC")) places.push_back(*etc);
  for (const std::string& place : places) {
    if (const auto host = ToHostPath(place)) folders.insert(*host);
  }
  if (const auto nivex = GetEnv("NIVEX")) {
    if (const auto host = HostFolderOf(*nivex)) folders.insert(*host);
  }
#ifndef _WIN32
  if (const std::string prefix = WinePrefixDirectory(); !prefix.empty()) folders.insert(prefix);
#endif
  for (const std::string& folder : folders) {
    for (const std::string& name : JournalsIn(folder)) {
      if (const auto target = TargetOfBesideName(folder, name)) SettleJournal(JoinHostPath(folder, name), *target, true);
    }
  }
}

}  // namespace platform
