// DOS paths: whatever a drive-letter, drive-relative or relative path says
// ("..", "\\", mixed separators, case), it never leads outside the drive's
// root, and neither does a current directory set from it.
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "platform/dos_paths.h"
#include "platform/testing/process_state.h"

namespace {

std::string driveRoot;

void MakePrefix() {
  static bool made = [] {
    const auto prefix = orv_fuzz::Scratch() / "prefix";
    for (const char* dir : {"drive_c/windows/system", "drive_c/Orvalis/ETC", "drive_c/temp"})
      orv_test::fs::create_directories(prefix / dir);
    orv_test::fs::create_directories(prefix / "dosdevices");
    orv_test::fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    driveRoot = orv_test::fs::canonical(prefix / "drive_c").string();
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    if (::chdir((prefix / "drive_c" / "windows").c_str()) != 0) std::abort();
    return true;
  }();
  (void)made;
}

// Inside the drive: below its root once "." and ".." are taken as the
// kernel takes them (the part that exists resolved, the rest by its words).
bool InsideDrive(const std::string& host) {
  std::error_code ignored;
  const auto resolved = orv_test::fs::weakly_canonical(host, ignored);
  if (ignored) return false;
  const std::string path = resolved.lexically_normal().string();
  return path == driveRoot || path.rfind(driveRoot + "/", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakePrefix();
  std::string path(reinterpret_cast<const char*>(data), size);
  if (path.empty() || path.find('\0') != std::string::npos) return 0;
  // A POSIX absolute path is taken as it is; a drive other than c: has no directory.
  if (!path.empty() && path.front() == '/') return 0;
  if (path.size() >= 2 && path[1] == ':' && path[0] != 'c' && path[0] != 'C') return 0;

  platform::testing::ResetDriveState();
  FUZZ_CHECK(platform::CurrentDrive() == 'c');
  // No host path at all (a network name, say) leads nowhere, which is fine.
  const auto host = platform::ToHostPath(path);
  FUZZ_CHECK(!host || InsideDrive(*host));

  if (platform::SetCurrentDirectory(path)) {
    const std::string current = platform::CurrentDirectory();
    FUZZ_CHECK(current.rfind("c:\\", 0) == 0 || current.rfind("C:\\", 0) == 0);
    const auto here = platform::ToHostPath(".");
    FUZZ_CHECK(here.has_value() && InsideDrive(*here));
    const auto again = platform::ToHostPath(path);
    FUZZ_CHECK(!again || InsideDrive(*again));
  }
  return 0;
}
