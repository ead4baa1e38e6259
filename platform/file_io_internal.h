#pragma once
// Pieces shared by the platform's file services, and the fault-injection seam
// the tests use to make a whole-file write fail at a chosen step.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace platform::internal {

// The directory of a host path ("." for a bare name, "/" at the root) and
// its last part.
std::string HostDirectoryOf(const std::string& path);
std::string HostNameOf(const std::string& path);

// Reads a host file whole. On failure error holds the errno (ENOENT when the
// file does not exist).
std::optional<std::string> ReadHostFile(const std::string& hostPath, int& error);

// The whole-file replacement behind WriteFileAtomic, on a host path.
bool WriteHostFileAtomic(const std::string& hostPath, std::string_view bytes, FileAccess access);

// Random lower-case letters and digits (names stay distinct even where they
// are compared without regard to case).
std::string RandomName(std::size_t length);

// Faults a whole-file write can be made to meet (tests only).
struct WriteFaults {
  std::optional<std::size_t> failWriteAfterBytes;  // the disk fills after this many bytes
  bool failSync = false;
  bool failRename = false;
};
void SetWriteFaults(const WriteFaults& faults);
void ClearWriteFaults();

}  // namespace platform::internal
