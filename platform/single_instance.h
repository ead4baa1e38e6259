#pragma once
// One running copy per program and session, so a second start hands over to
// the first instead of editing the same files beside it.
// - Linux build: one per program and Wine prefix (as Windows allows one per
//   session), so two prefixes can be configured side by side. The lock is a
//   socket bound to a name in Linux's abstract socket namespace, keyed on the
//   user and the prefix directory: it leaves no file anywhere and goes when
//   the process ends, so a crash never blocks the next start.
// - Windows build: a named mutex of the program in the session's namespace,
//   which Windows frees when the process ends (under Wine, each prefix is a
//   session of its own); the running copy is found by its window.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
};

// The lock, or nullptr when another process of this user holds it for this
// program and the current prefix (WinePrefixDirectory) or, on Windows, session.
std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName);
// What a copy that steps aside says on standard error: which prefix (on
// Windows: which session) the running copy has.
std::string AnotherCopyText(std::string_view programName);
#ifdef _WIN32
// FindWindow: brings the running copy's top window of that class and
// caption (either empty: any) to the front, restored when minimized, with
// its open dialog on top; false when there is no such window.
bool ActivateRunningCopy(std::string_view windowClass, std::string_view caption);
#else
// The abstract-namespace name the running copy listens on for a focus
// request (without the leading NUL), keyed as the lock is.
std::string InstanceSocketName(std::string_view programName);
#endif

}  // namespace platform
