// What the environment lookups of both builds share.
#include "platform/env.h"

#include "platform/env_internal.h"

namespace platform {

std::optional<std::string> GetEnv(std::string_view name) {
  // A name with '=' or NUL can never be set; the system's lookup would
  // misread it.
  if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return env_os::Lookup(std::string(name));
}

}  // namespace platform
