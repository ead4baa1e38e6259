/*
 * Stands between the platform code and the host's file system: while a FaultInjector lives, the
 * installed table holds wrappers that first pass through Trip, which counts the call under its
 * kind and decides whether it fails. Calls that get through go on to the host's own table, some
 * after a check for a read-only folder, a lacking feature or a shortened size. The plan, its
 * counts and the table to put back are process-wide and share one mutex. The injector's methods
 * only edit or read that state, so an nth is counted from construction or the last Reset, not from
 * the moment the fault is planned.
 */
#include "platform/testing/fault_injection.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/file_io_internal.h"

namespace platform::testing {
namespace {

// One planned failure.
struct Planned {
  // kCount is the kind of no real call, so a default Planned never hits; Fail and FailFrom clear
  // the second fault that way.
  FileCall call = FileCall::kCount;
  int nth = 0;  // kEveryCall: every call of the kind
  int error = 0;
  bool onward = false;  // nth and every later call
  bool failed = false;

  // With nth 3, only call 3 hits; with onward, calls 4, 5 and so on do too. kEveryCall is -1,
  // which no count equals, so it needs its own test.
  bool Hits(FileCall c, int n) const {
    if (c != call) return false;
    return nth == FaultInjector::kEveryCall || n == nth || (onward && n > nth);
  }
};

// A default Plan has zero counts and no faults, so assigning Plan{} is a complete reset; a new
// field needs a default that means "no fault".
struct Plan {
  CallCounts counts{};
  Planned first;
  Planned second;
  CallCounts countsAtFailure{};
  // Counts start at 1, so 0 matches no write.
  int shortNth = 0;
  std::size_t shortBytes = 0;
  std::size_t writeLimit = 0;  // 0: no limit
  FileCall crashCall = FileCall::kCount;
  int crashNth = 0;
  std::array<int, kFileCallKinds> denied{};  // errno of a call kind that always fails; 0: none
  bool folderReadOnly = false;
  struct stat readOnlyFolder {};
  bool skipSyncs = false;
  bool lacksUnnamedFiles = false;
  bool lacksNoReplaceRename = false;
  std::vector<std::string> names;
  bool repeatLastName = false;
  int namesGiven = 0;
};

// Not recursive: Trip, Lacks, WriteSize and InReadOnlyFolder each take it themselves and must not
// be called with it held.
std::mutex g_mutex;
Plan g_plan;
const FileSystem* g_previous = nullptr;
bool g_active = false;

// Counts the call; true (with errno set) when it is the one that must fail.
bool Trip(FileCall call) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Counted before any decision, so calls that fail are in the counts too.
  const int nth = ++g_plan.counts[static_cast<std::size_t>(call)];
  // Tested ahead of the failures: a call planned both to crash and to fail ends the process.
  if (call == g_plan.crashCall && nth == g_plan.crashNth) ::_exit(FaultInjector::kCrashStatus);
  // A denied kind returns here, before the planned faults are looked at, so a fault planned for
  // the same kind does not happen and is not marked as failed.
  if (const int error = g_plan.denied[static_cast<std::size_t>(call)]; error != 0) {
    errno = error;
    return true;
  }
  if (g_plan.first.Hits(call, nth)) {
    // Only the first hit takes the snapshot; under FailFrom or kEveryCall later hits would
    // overwrite it. Fail(kWrite, 3, error) leaves 3 under kWrite.
    if (!g_plan.first.failed) g_plan.countsAtFailure = g_plan.counts;
    g_plan.first.failed = true;
    errno = g_plan.first.error;
    return true;
  }
  // Reached only when the first fault did not take this call: if both name the same one, the
  // first's error is given and the second stays unmarked.
  if (g_plan.second.Hits(call, nth)) {
    g_plan.second.failed = true;
    errno = g_plan.second.error;
    return true;
  }
  return false;
}

// Takes the flag as a pointer to member, so that it is read under the lock; a plain bool argument
// would be read before the lock is taken.
bool Lacks(bool Plan::*feature) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.*feature;
}

std::string RandomNameGiven(std::size_t length) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Requests past the end of names are counted too. With two names and repeatLastName, the third
    // request has given 2 and gets the second name again.
    const auto given = static_cast<std::size_t>(g_plan.namesGiven++);
    if (given < g_plan.names.size()) return g_plan.names[given];
    if (g_plan.repeatLastName && !g_plan.names.empty()) return g_plan.names.back();
  }
  return HostFileSystem().randomName(length);
}

std::size_t WriteSize(std::size_t size) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Trip has already counted this write, so the count is its own nth. Both limits can apply: 100
  // bytes with writeLimit 64 and shortBytes 10 become 64, then 10.
  const int nth = g_plan.counts[static_cast<std::size_t>(FileCall::kWrite)];
  if (g_plan.writeLimit != 0 && size > g_plan.writeLimit) size = g_plan.writeLimit;
  if (nth == g_plan.shortNth && size > g_plan.shortBytes) size = g_plan.shortBytes;
  return size;
}

const FileSystem& Host() { return HostFileSystem(); }

// Whether a name in path's folder may not be made, changed or removed: the
// folder MakeFolderReadOnly named (told by identity, as paths are spelled
// differently through the drives' links). Sets errno to EACCES when so.
bool InReadOnlyFolder(const char* path, bool pathIsFolder = false) {
  struct stat folder {};
  {
    // The identity is copied so that the lock is not held during the stat below.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_plan.folderReadOnly) return false;
    folder = g_plan.readOnlyFolder;
  }
  const std::string dir = pathIsFolder ? std::string(path) : internal::DirectoryOf(path);
  struct stat st {};
  // Asks the host directly, so this extra stat neither shows in the counts nor trips a fault
  // planned for kStat.
  if (Host().stat(dir.c_str(), &st) != 0 || st.st_dev != folder.st_dev || st.st_ino != folder.st_ino) return false;
  errno = EACCES;
  return true;
}

int OpenFaulty(const char* p, int f, mode_t m) {
  if (Trip(FileCall::kOpen)) return -1;
  // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; a plain test for
  // non-zero would also catch an ordinary open of a directory.
  if ((f & O_TMPFILE) == O_TMPFILE && Lacks(&Plan::lacksUnnamedFiles)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  // With O_TMPFILE the path is itself the folder; with O_CREAT it is a name inside one. Opens with
  // neither flag skip the check.
  if ((f & O_TMPFILE) == O_TMPFILE ? InReadOnlyFolder(p, true) : (f & O_CREAT) != 0 && InReadOnlyFolder(p)) {
    // An existing file may still be opened, as the kernel allows.
    struct stat st {};
    // errno is still EACCES from InReadOnlyFolder. An unnamed file is always a new one, so there
    // is no existing file to allow.
    if ((f & O_TMPFILE) == O_TMPFILE) return -1;
    if (Host().stat(p, &st) != 0) {
      // Set again because the failed stat has overwritten it.
      errno = EACCES;
      return -1;
    }
    if ((f & O_EXCL) != 0) {
      errno = EEXIST;
      return -1;
    }
  }
  return Host().open(p, f, m);
}

const FileSystem kFaulty{
    .open = OpenFaulty,
    .read = [](int fd, void* b, size_t n) -> ssize_t { return Trip(FileCall::kRead) ? -1 : Host().read(fd, b, n); },
    .write = [](int fd, const void* b, size_t n) -> ssize_t {
      return Trip(FileCall::kWrite) ? -1 : Host().write(fd, b, WriteSize(n));
    },
    .lseek = [](int fd, off_t o, int w) -> off_t { return Trip(FileCall::kLseek) ? -1 : Host().lseek(fd, o, w); },
    .fsync = [](int fd) {
      if (Trip(FileCall::kFsync)) return -1;
      // Skipped only after Trip, so the sync is counted and can still fail where planned.
      return Lacks(&Plan::skipSyncs) ? 0 : Host().fsync(fd);
    },
    .ftruncate = [](int fd, off_t l) { return Trip(FileCall::kFtruncate) ? -1 : Host().ftruncate(fd, l); },
    .fallocate = [](int fd, off_t o, off_t l) { return Trip(FileCall::kFallocate) ? -1 : Host().fallocate(fd, o, l); },
    // A failed close still releases the descriptor, as close(2) does on Linux.
    .close = [](int fd) {
      if (!Trip(FileCall::kClose)) return Host().close(fd);
      // The host's close may change errno, so the planned error is kept and put back.
      const int error = errno;
      Host().close(fd);
      errno = error;
      return -1;
    },
    .flock = [](int fd, int op) { return Trip(FileCall::kFlock) ? -1 : Host().flock(fd, op); },
    .rename = [](const char* a, const char* b) {
      // Trip comes first, so the rename is counted even when a folder refuses it. Both ends are
      // checked, since a rename removes one name and makes another.
      return Trip(FileCall::kRename) || InReadOnlyFolder(a) || InReadOnlyFolder(b) ? -1 : Host().rename(a, b);
    },
    .renameNoReplace = [](const char* a, const char* b) {
      if (Trip(FileCall::kRenameNoReplace)) return -1;
      if (Lacks(&Plan::lacksNoReplaceRename)) {
        errno = EINVAL;
        return -1;
      }
      return InReadOnlyFolder(a) || InReadOnlyFolder(b) ? -1 : Host().renameNoReplace(a, b);
    },
    .unlink = [](const char* p) { return Trip(FileCall::kUnlink) || InReadOnlyFolder(p) ? -1 : Host().unlink(p); },
    .mkdir = [](const char* p, mode_t m) {
      return Trip(FileCall::kMkdir) || InReadOnlyFolder(p) ? -1 : Host().mkdir(p, m);
    },
    .stat = [](const char* p, struct stat* s) { return Trip(FileCall::kStat) ? -1 : Host().stat(p, s); },
    .lstat = [](const char* p, struct stat* s) { return Trip(FileCall::kLstat) ? -1 : Host().lstat(p, s); },
    .fstat = [](int fd, struct stat* s) { return Trip(FileCall::kFstat) ? -1 : Host().fstat(fd, s); },
    .access = [](const char* p, int m) { return Trip(FileCall::kAccess) ? -1 : Host().access(p, m); },
    .fchmod = [](int fd, mode_t m) { return Trip(FileCall::kFchmod) ? -1 : Host().fchmod(fd, m); },
    .fchown = [](int fd, uid_t u, gid_t g) { return Trip(FileCall::kFchown) ? -1 : Host().fchown(fd, u, g); },
    .opendir = [](const char* p) { return Trip(FileCall::kOpendir) ? nullptr : Host().opendir(p); },
    .readdir = [](DIR* d) { return Trip(FileCall::kReaddir) ? nullptr : Host().readdir(d); },
    .closedir = [](DIR* d) {
      if (!Trip(FileCall::kClosedir)) return Host().closedir(d);
      // As with close, the stream is really released, so a planned failure does not leak it, and
      // the planned error survives.
      const int error = errno;
      Host().closedir(d);
      errno = error;
      return -1;
    },
    .chdir = [](const char* p) { return Trip(FileCall::kChdir) ? -1 : Host().chdir(p); },
    .getcwd = [](char* b, size_t n) { return Trip(FileCall::kGetcwd) ? nullptr : Host().getcwd(b, n); },
    .realpath = [](const char* p, char* r) { return Trip(FileCall::kRealpath) ? nullptr : Host().realpath(p, r); },
    .readlink = [](const char* p, char* b, size_t n) -> ssize_t {
      return Trip(FileCall::kReadlink) ? -1 : Host().readlink(p, b, n);
    },
    .linkat = [](int fd, const char* a, int td, const char* b, int f) {
      // Only the new name is checked: linking leaves the folder of the old one unchanged.
      return Trip(FileCall::kLinkat) || InReadOnlyFolder(b) ? -1 : Host().linkat(fd, a, td, b, f);
    },
    .randomName = RandomNameGiven,
};

}  // namespace

std::string_view NameOf(FileCall call) {
  // Indexed by the enum's value, so the order must be that of FileCall. A name left out at the end
  // would compile and give an empty view; kCount is out of range.
  static constexpr std::array<std::string_view, kFileCallKinds> kNames{
      "open", "read", "write", "lseek", "fsync", "ftruncate", "fallocate", "close", "flock",
      "rename", "renameNoReplace", "unlink", "mkdir", "stat", "lstat", "fstat", "access",
      "fchmod", "fchown", "opendir", "readdir", "closedir", "chdir", "getcwd", "realpath",
      "readlink", "linkat"};
  return kNames[static_cast<std::size_t>(call)];
}

FaultInjector::FaultInjector() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_active) std::abort();  // two injectors would undo each other
  g_active = true;
  g_plan = Plan{};
  // Keeps the table that was in place for the destructor to put back.
  g_previous = InstallFileSystem(&kFaulty);
}

FaultInjector::~FaultInjector() {
  std::lock_guard<std::mutex> lock(g_mutex);
  InstallFileSystem(g_previous);
  g_active = false;
}

// Counts are not cleared: after three opens, Fail(kOpen, 5, error) fails the second open from now,
// and an nth of 2 never comes. Crash, write limits and denials stay planned.
void FaultInjector::Fail(FileCall call, int nth, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.first = Planned{call, nth, error};
  g_plan.second = Planned{};
}

void FaultInjector::FailFrom(FileCall call, int nth, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.first = Planned{call, nth, error, true};
  g_plan.second = Planned{};
}

// Call it after Fail or FailFrom, which both drop the second fault.
void FaultInjector::AlsoFail(FileCall call, int nth, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.second = Planned{call, nth, error};
}

void FaultInjector::CrashAt(FileCall call, int nth) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.crashCall = call;
  g_plan.crashNth = nth;
}

void FaultInjector::ShortenWrite(int nth, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.shortNth = nth;
  g_plan.shortBytes = bytes;
}

void FaultInjector::LimitEveryWrite(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.writeLimit = bytes;
}

// An error of 0 lifts the denial.
void FaultInjector::Deny(FileCall call, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.denied[static_cast<std::size_t>(call)] = error;
}

bool FaultInjector::MakeFolderReadOnly(const std::string& hostFolder) {
  struct stat st {};
  // Done before locking and through the host, so it is not counted. A later call replaces the
  // folder, as the plan holds just one.
  if (Host().stat(hostFolder.c_str(), &st) != 0) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.folderReadOnly = true;
  g_plan.readOnlyFolder = st;
  return true;
}

void FaultInjector::SkipSyncs() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.skipSyncs = true;
}

void FaultInjector::Lack(Feature feature) {
  std::lock_guard<std::mutex> lock(g_mutex);
  switch (feature) {
    case Feature::kUnnamedFiles:
      g_plan.lacksUnnamedFiles = true;
      break;
    case Feature::kNoReplaceRename:
      g_plan.lacksNoReplaceRename = true;
      break;
  }
}

void FaultInjector::GiveNames(std::vector<std::string> names, bool repeatLast) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan.names = std::move(names);
  g_plan.repeatLastName = repeatLast;
  // The new list is served from its first name, so NamesGiven counts from here.
  g_plan.namesGiven = 0;
}

// Standing conditions such as denials, skipped syncs and the read-only folder go too, but the
// faulty table stays installed and goes on counting.
void FaultInjector::Reset() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_plan = Plan{};
}

int FaultInjector::Count(FileCall call) const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.counts[static_cast<std::size_t>(call)];
}

CallCounts FaultInjector::Counts() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.counts;
}

int FaultInjector::NamesGiven() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.namesGiven;
}

bool FaultInjector::Failed() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.first.failed;
}

bool FaultInjector::AlsoFailed() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.second.failed;
}

// All zeros until the first planned fault has hit; a failure from AlsoFail or Deny does not fill
// it.
CallCounts FaultInjector::CountsAtFailure() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_plan.countsAtFailure;
}

}  // namespace platform::testing
