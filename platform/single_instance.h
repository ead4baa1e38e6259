#pragma once
// One running copy per user and program: an flock on a lock file under
// $XDG_RUNTIME_DIR (else under the home folder), released when the process
// ends, so a crash never blocks the next start.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
};

// The lock, or nullptr when another process of this user holds it.
std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName);
// Where the running copy listens for a focus request (a local socket path).
std::string InstanceSocketPath(std::string_view programName);

}  // namespace platform
