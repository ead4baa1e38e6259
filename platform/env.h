#pragma once
// The process environment (the DOS environment Windows was started with).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// nullopt when the variable is not set; an empty string when it is set empty.
// Names compare exactly, case-sensitive (Windows build: GetEnvironmentVariable,
// where names compare without regard to case).
std::optional<std::string> GetEnv(std::string_view name);

}  // namespace platform
