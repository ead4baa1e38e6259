// The environment of the Linux build: getenv.
#include <cstdlib>

#include "platform/env_internal.h"

namespace platform::env_os {

std::optional<std::string> Lookup(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform::env_os
