#pragma once
// Windows error codes as the errno values the shared services test for.
#include "platform/win32/windows_api.h"

namespace platform::win32 {

int ErrnoOf(DWORD error);
// Sets errno from GetLastError() and returns -1, for a failed call.
int FailWithLastError();

}  // namespace platform::win32
