// The console's standard error in the Windows build (nothing when the
// program has none, as a program started from Explorer has not).
#include "platform/win32/windows_api.h"

#include <string>

#include "platform/standard_error.h"

namespace platform {

void SayOnStandardError(std::string_view line) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  const std::string text = std::string(line) + "\r\n";
  DWORD written = 0;
  WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace platform
