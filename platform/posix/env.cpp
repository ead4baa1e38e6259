#include "platform/env.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> GetEnv(std::string_view name) {
  // A name with '=' or NUL can never be set; getenv would misread it.
  if (name.empty() || name.find('=') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string key(name);
  const char* value = std::getenv(key.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
