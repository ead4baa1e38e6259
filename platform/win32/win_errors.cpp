/*
 * Folds Win32 error codes into a smaller set of errno values with one switch. A caller either
 * passes a code it already holds, or lets the last-error form fetch it, set errno and supply the
 * -1 to return.
 */
#include "platform/win32/win_errors.h"

#include <cerrno>

namespace platform::win32 {

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;  // a name Windows cannot hold names no file
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
      return ENOSYS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INSUFFICIENT_BUFFER:
      return ERANGE;
    // Codes without a case end here, even ERROR_SUCCESS, so the result is never 0, which
    // SpawnProgram returns for success.
    default:
      return EIO;
  }
}

int FailWithLastError() {
  // Call this right after the failed call, since another Win32 call in between may overwrite the
  // thread's last error.
  errno = ErrnoOf(GetLastError());
  return -1;
}

}  // namespace platform::win32
