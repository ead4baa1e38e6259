// The environment of the Windows build: GetEnvironmentVariable. Windows
// compares variable names without regard to case ("windir" finds "WINDIR").
#include "platform/win32/windows_api.h"

#include "platform/env_internal.h"

namespace platform::env_os {

std::optional<std::string> Lookup(const std::string& key) {
  std::string value(256, '\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableA(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // set, and empty
    }
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // length counts the NUL when the buffer is short
  }
}

}  // namespace platform::env_os
