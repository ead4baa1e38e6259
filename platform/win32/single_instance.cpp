// One running copy per program and Windows session: a named mutex in the
// session's own namespace ("Local\"), made in one call, so two starts cannot
// both win; Windows frees it when the process ends, so a crash never blocks
// the next start. Under Wine each prefix has its own session.
#include "platform/win32/windows_api.h"

#include <memory>
#include <string>

#include "platform/single_instance.h"

namespace platform {
namespace {

class MutexInstanceLock final : public InstanceLock {
 public:
  explicit MutexInstanceLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexInstanceLock() override {
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  MutexInstanceLock(const MutexInstanceLock&) = delete;
  MutexInstanceLock& operator=(const MutexInstanceLock&) = delete;

 private:
  HANDLE mutex_;
};

// The program name as one part of an object name ('\' separates namespaces).
std::string NamePart(std::string_view programName) {
  std::string out(programName);
  for (char& c : out) {
    if (c == '\\' || c == '\0') c = '_';
  }
  return out.substr(0, 32);
}

}  // namespace

std::unique_ptr<InstanceLock> TryLockInstance(std::string_view programName) {
  const std::string name = "Local\\orvalis-" + NamePart(programName) + ".instance";
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  if (mutex != nullptr && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return nullptr;  // another copy holds it
  }
  // No mutex could be made (an object of that name that is no mutex, no
  // rights): running unguarded beats refusing to start.
  return std::make_unique<MutexInstanceLock>(mutex);
}

std::string AnotherCopyText(std::string_view programName) {
  return std::string(programName) + ": another copy is already running in this Windows session; this one ends\n";
}

bool ActivateRunningCopy(std::string_view windowClass, std::string_view caption) {
  const std::string className(windowClass), title(caption);
  HWND window = FindWindowA(className.empty() ? nullptr : className.c_str(), title.empty() ? nullptr : title.c_str());
  if (window == nullptr) return false;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  // Its open dialog, when it shows one, takes the focus rather than the window under it.
  HWND popup = GetLastActivePopup(window);
  SetForegroundWindow(popup != nullptr ? popup : window);
  return true;
}

}  // namespace platform
