#include "platform/file_system.h"

#include <atomic>

namespace platform {
namespace {

// nullptr stands for the host table, so the pointer is set before any
// static initializer can reach a file.
std::atomic<const FileSystem*> g_current{nullptr};

}  // namespace

const FileSystem& Fs() {
  const FileSystem* table = g_current.load(std::memory_order_acquire);
  return table != nullptr ? *table : HostFileSystem();
}

const FileSystem* InstallFileSystem(const FileSystem* table) {
  const FileSystem* old = g_current.exchange(table, std::memory_order_acq_rel);
  return old != nullptr ? old : &HostFileSystem();
}

}  // namespace platform
