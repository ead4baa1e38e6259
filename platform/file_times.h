#pragma once
// A file's time stamps from its stat, in nanoseconds since 1970: the
// modification time and the status-change time (Windows build: the
// creation time, to the second, which is all its stat carries).
#include <sys/stat.h>

#include <cstdint>

namespace platform::internal {

struct FileTimes {
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
};

FileTimes TimesOf(const struct stat& info);

// The smallest step a time stamp of this build may take: a change within
// it can keep the stamp unchanged.
std::int64_t TimeStampStepNs();

}  // namespace platform::internal
