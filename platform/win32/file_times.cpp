#include "platform/file_times.h"

namespace platform::internal {

// The table's stat carries whole seconds only.
FileTimes TimesOf(const struct stat& info) {
  return {static_cast<std::int64_t>(info.st_mtime) * 1000000000,
          static_cast<std::int64_t>(info.st_ctime) * 1000000000};
}

// A whole second lost to the stat, and FAT's two seconds.
std::int64_t TimeStampStepNs() { return std::int64_t{3} * 1000000000; }

}  // namespace platform::internal
