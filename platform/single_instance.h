#pragma once
// One running copy per program and Wine prefix (as Windows allows one per
// session), so two prefixes can be configured side by side. The lock is a
// socket bound to a name in Linux's abstract socket namespace, keyed on the
// user and the prefix directory: it leaves no file anywhere and goes when
// the process ends, so a crash never blocks the next start.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
};

// The lock, or nullptr when another process of this user holds it for this
// program and the current prefix (WinePrefixDirectory).
std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName);
// What a copy that steps aside says on standard error: which prefix the
// running copy has.
std::string AnotherCopyText(std::string_view programName);
// The abstract-namespace name the running copy listens on for a focus
// request (without the leading NUL), keyed as the lock is.
std::string InstanceSocketName(std::string_view programName);

}  // namespace platform
