/*
 * Keeps a process-wide list of owner-only files, guarded by one mutex. Marking stores the host
 * path and where its links lead. The internal queries search that list, and one then compares the
 * mode on disk.
 */
#include "platform/private_files.h"

#include <mutex>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/testing/process_state.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_private;  // host paths, and where their links lead

// The caller must hold g_mutex; locking it again here would deadlock.
bool IsMarkedLocked(const std::string& hostPath) {
  for (const std::string& marked : g_private) {
    if (ascii::EqualNoCase(marked, hostPath)) return true;
  }
  return false;
}

}  // namespace

bool MarkFilePrivate(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host) return false;
  const auto target = internal::FollowLinks(*host);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!IsMarkedLocked(*host)) g_private.push_back(*host);
  // If target equals host, this finds the entry just added and skips it.
  if (target && !IsMarkedLocked(*target)) g_private.push_back(*target);
  return true;
}

void testing::ForgetPrivateFiles() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_private.clear();
}

namespace internal {

bool IsPrivateHostPath(const std::string& hostPath) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return IsMarkedLocked(hostPath);
}

bool IsPrivateFileOpenToOthers(const std::string& hostPath) {
  if (!IsPrivateHostPath(hostPath)) return false;
  struct stat st {};
  // Mode 0640 gives true, and so does 0400; a failed stat gives false.
  return Fs().stat(hostPath.c_str(), &st) == 0 && (st.st_mode & 07777) != 0600;
}

}  // namespace internal
}  // namespace platform
