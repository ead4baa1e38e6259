#pragma once
// Faults under platform/ for tests: a FaultInjector puts a table in place of
// the host file system (platform/file_system.h) that counts every call by
// kind and makes chosen calls fail or come up short. Tests run an operation
// once to count its calls, then once per call with that call failing, and
// check what the operation left and reported each time (the sweeps of
// platform/testing/fault_sweep.h).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform::testing {

enum class FileCall {
  kOpen, kRead, kWrite, kLseek, kFsync, kFtruncate, kFallocate, kClose, kFlock,
  kRename, kRenameNoReplace, kUnlink, kMkdir, kStat, kLstat, kFstat, kAccess,
  kFchmod, kFchown, kOpendir, kReaddir, kClosedir, kChdir, kGetcwd, kRealpath,
  kReadlink, kLinkat,
  kCount
};
inline constexpr std::size_t kFileCallKinds = static_cast<std::size_t>(FileCall::kCount);
using CallCounts = std::array<int, kFileCallKinds>;

// What a file system may lack, so that the writers' fallbacks run on one
// that has it.
enum class Feature {
  kUnnamedFiles,      // an open with O_TMPFILE fails with EOPNOTSUPP
  kNoReplaceRename,   // a rename that never replaces fails with EINVAL
};

std::string_view NameOf(FileCall call);

// One injector at a time; it restores the table it replaced when destroyed.
class FaultInjector {
 public:
  FaultInjector();
  ~FaultInjector();
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  // The nth call (from 1) of that kind fails with error and does nothing;
  // with kEveryCall, every call of that kind does. It replaces the faults
  // planned before.
  static constexpr int kEveryCall = -1;
  void Fail(FileCall call, int nth, int error);
  // The nth call of that kind and every later one fail with error (a disk
  // that stays full, a file system gone read-only); replaces the plan too.
  void FailFrom(FileCall call, int nth, int error);
  // A second fault besides the one planned (its nth counts from the run's
  // start, like the first's): to fail a step of what a failure sets off,
  // such as the rollback after a failed write.
  void AlsoFail(FileCall call, int nth, int error);
  // The process ends at the nth call of that kind, before the call is made,
  // with exit status kCrashStatus and no clean-up, as a kill would end it
  // (for a test that runs the operation in a child process).
  static constexpr int kCrashStatus = 86;
  void CrashAt(FileCall call, int nth);
  // The nth write writes at most bytes bytes (a short write, no error).
  void ShortenWrite(int nth, std::size_t bytes);
  // Every write writes at most bytes bytes.
  void LimitEveryWrite(std::size_t bytes);
  // Every call of that kind fails with error, from now on (a standing
  // condition, such as an owner the user may not give: not a planned
  // failure, so Failed() does not tell it).
  void Deny(FileCall call, int error);
  // The folder at that host path behaves as one the user may not write: no
  // name in it can be made, renamed or removed (EACCES); its files may
  // still be opened and written. False when there is no such folder.
  bool MakeFolderReadOnly(const std::string& hostFolder);
  // Syncs succeed without reaching the disk (still counted, and still
  // failing where planned): a long sweep then waits on no disk, and what it
  // checks, the files as a program sees them, is the same.
  void SkipSyncs();
  // The file system lacks feature from now on (a standing condition).
  void Lack(Feature feature);
  // The random names of temporaries (FileSystem::randomName) are names[0],
  // names[1], ... and then the host's; with repeatLast, the last of names
  // for good (every name taken, when a file of that name exists).
  void GiveNames(std::vector<std::string> names, bool repeatLast = false);
  // Forgets the counts and every planned fault.
  void Reset();

  int Count(FileCall call) const;
  CallCounts Counts() const;
  // How many random names were asked for.
  int NamesGiven() const;
  // Whether the first planned failure has happened.
  bool Failed() const;
  // Whether the second one (AlsoFail) has.
  bool AlsoFailed() const;
  // The counts of every kind as the first planned failure happened (its own
  // call counted): the calls after it are the ones its handling makes.
  CallCounts CountsAtFailure() const;
};

}  // namespace platform::testing
