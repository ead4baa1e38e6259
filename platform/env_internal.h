#pragma once
// What GetEnv (env.cpp) asks of the operating system, in posix/ and win32/.
#include <optional>
#include <string>

namespace platform::env_os {

// The value of a variable whose name can be set (not empty, no '=', no
// NUL); nullopt when it is not set, an empty string when it is set empty.
std::optional<std::string> Lookup(const std::string& name);

}  // namespace platform::env_os
