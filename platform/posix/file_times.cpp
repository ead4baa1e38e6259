#include "platform/file_times.h"

namespace platform::internal {
namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileTimes TimesOf(const struct stat& info) { return {Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)}; }

// The kernel stamps files from a clock that moves in ticks (up to 10 ms);
// FAT keeps two seconds.
std::int64_t TimeStampStepNs() { return std::int64_t{2} * 1000000000; }

}  // namespace platform::internal
