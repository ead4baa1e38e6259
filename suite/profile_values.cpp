/*
 * Copies a setting from one profile file to another and writes numbers as profile text.
 */
#include "suite/profile_values.h"

#include "platform/profile.h"

namespace suite {

std::string CopyProfileValue(std::string_view section, std::string_view key, std::string_view def,
                             std::string_view file, std::string_view targetSection,
                             std::string_view targetKey, std::string_view targetFile,
                             bool* written) {
  std::string value = platform::GetProfileString(section, key, def, file, kProfileValueLimit);
  // An empty value skips the write and still counts as success, so written gets true while the
  // target stays untouched.
  bool ok = true;
  if (!value.empty()) ok = platform::WriteProfileString(targetSection, targetKey, value, targetFile);
  if (written != nullptr) *written = ok;
  // The value read is returned even when the write failed.
  return value;
}

bool WriteProfileNumber(std::string_view section, std::string_view key, long number,
                        std::string_view file) {
  return platform::WriteProfileString(section, key, std::to_string(number), file);
}

}  // namespace suite
