// The host table of the Windows build: each entry over the Win32 file calls
// (descriptors are the C library's, wrapping Win32 handles), with POSIX
// results and errno values, so the shared file services run unchanged.
// Where Windows has no such call the entry gives the nearest answer:
// - no unnamed files (O_TMPFILE fails with EOPNOTSUPP, so a named
//   temporary is used), no symbolic links seen (lstat is stat, readlink
//   says EINVAL, "not a link"), no POSIX owner (always 0);
// - rename is MoveFileEx with MOVEFILE_REPLACE_EXISTING and
//   MOVEFILE_WRITE_THROUGH, so the new name is on disk when it returns;
// - a directory opens (O_DIRECTORY) but cannot be synced: fsync says
//   EINVAL, which the callers take as "nothing to sync";
// - the mode's write bits are the read-only attribute, nothing more (who
//   else may read a file is its ACL's business, inherited from its folder).
#include "platform/win32/windows_api.h"
#include "platform/win32/owner_only_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/win32/win_errors.h"

namespace platform {
namespace {

using win32::FailWithLastError;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

time_t UnixTime(const FILETIME& time) {
  ULARGE_INTEGER ticks;  // 100 ns since 1601
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  constexpr unsigned long long kTicksTo1970 = 116444736000000000ULL;
  if (ticks.QuadPart < kTicksTo1970) return 0;
  return static_cast<time_t>((ticks.QuadPart - kTicksTo1970) / 10000000ULL);
}

void FillStat(const BY_HANDLE_FILE_INFORMATION& file, struct stat* info) {
  *info = {};
  const bool directory = (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool readOnly = (file.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // A folder's read-only attribute does not stop new files in it.
  const unsigned bits = directory ? 0777 : readOnly ? 0444 : 0666;
  info->st_mode = static_cast<mode_t>((directory ? S_IFDIR : S_IFREG) | bits);
  info->st_size = static_cast<decltype(info->st_size)>(
      (static_cast<unsigned long long>(file.nFileSizeHigh) << 32) | file.nFileSizeLow);
  info->st_nlink = static_cast<decltype(info->st_nlink)>(file.nNumberOfLinks);
  info->st_dev = static_cast<decltype(info->st_dev)>(file.dwVolumeSerialNumber);
  info->st_ino = static_cast<decltype(info->st_ino)>(file.nFileIndexLow);
  info->st_mtime = UnixTime(file.ftLastWriteTime);
  info->st_atime = UnixTime(file.ftLastAccessTime);
  info->st_ctime = UnixTime(file.ftCreationTime);
}

int StatHandle(HANDLE handle, struct stat* info) {
  BY_HANDLE_FILE_INFORMATION file{};
  if (GetFileInformationByHandle(handle, &file)) {
    FillStat(file, info);
    return 0;
  }
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {  // NUL, CON, a pipe
    *info = {};
    info->st_mode = static_cast<mode_t>((type == FILE_TYPE_CHAR ? S_IFCHR : S_IFIFO) | 0666);
    return 0;
  }
  return FailWithLastError();
}

bool IsDirectoryHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION file{};
  return GetFileInformationByHandle(handle, &file) && (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DWORD Disposition(int flags) {
  if ((flags & O_CREAT) != 0) {
    if ((flags & O_EXCL) != 0) return CREATE_NEW;
    return (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
  }
  return (flags & O_TRUNC) != 0 ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

int HostOpen(const char* path, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const int accessMode = flags & O_ACCMODE;
  const DWORD access = accessMode == O_RDONLY   ? GENERIC_READ
                       : accessMode == O_WRONLY ? GENERIC_WRITE
                                                : GENERIC_READ | GENERIC_WRITE;
  DWORD attributes = FILE_FLAG_BACKUP_SEMANTICS;  // lets a directory open too
  attributes |= (mode & S_IWUSR) == 0 && (flags & O_CREAT) != 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
  HANDLE handle = CreateFileA(path, access, kShareAll, nullptr, Disposition(flags), attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWithLastError();
  // A directory opens for reading, as POSIX allows (its read then fails).
  const bool directory = IsDirectoryHandle(handle);
  if (directory ? accessMode != O_RDONLY : (flags & O_DIRECTORY) != 0) {
    CloseHandle(handle);
    errno = directory ? EISDIR : ENOTDIR;
    return -1;
  }
  int crtFlags = _O_BINARY | (flags & O_APPEND);
  if (accessMode == O_RDONLY) crtFlags |= _O_RDONLY;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crtFlags);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
    return -1;
  }
  _setmode(fd, _O_BINARY);
  return fd;
}

ssize_t HostRead(int fd, void* buffer, size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
}

ssize_t HostWrite(int fd, const void* bytes, size_t size) {
  return _write(fd, bytes, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
}

off_t HostLseek(int fd, off_t offset, int whence) { return _lseek(fd, offset, whence); }

int HostFsync(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (IsDirectoryHandle(handle)) {
    errno = EINVAL;  // Windows syncs no directory; MoveFileEx wrote the name through
    return -1;
  }
  return FlushFileBuffers(handle) ? 0 : FailWithLastError();
}

int HostFtruncate(int fd, off_t length) {
  const errno_t error = _chsize_s(fd, length);
  if (error == 0) return 0;
  errno = error;
  return -1;
}

// Space reserved on the volume (the allocation size) without a change of
// the file's length, so a later write cannot run out of it.
int HostFallocate(int fd, off_t offset, off_t length) {
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return FailWithLastError();
  const long long wanted = static_cast<long long>(offset) + length;
  if (wanted <= size.QuadPart) return 0;  // a smaller allocation would cut the file
  FILE_ALLOCATION_INFO allocation{};
  allocation.AllocationSize.QuadPart = wanted;
  if (SetFileInformationByHandle(handle, FileAllocationInfo, &allocation, sizeof allocation)) return 0;
  return FailWithLastError();
}

int HostClose(int fd) { return _close(fd); }

int HostFlock(int fd, int operation) {
  const HANDLE handle = HandleOf(fd);
  OVERLAPPED whole{};
  if ((operation & LOCK_UN) != 0) {
    return UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : FailWithLastError();
  }
  DWORD how = (operation & LOCK_EX) != 0 ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if ((operation & LOCK_NB) != 0) how |= LOCKFILE_FAIL_IMMEDIATELY;
  if (LockFileEx(handle, how, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
  if (GetLastError() == ERROR_LOCK_VIOLATION) {
    errno = EWOULDBLOCK;
    return -1;
  }
  return FailWithLastError();
}

int HostRename(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : FailWithLastError();
}

int HostRenameNoReplace(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH) ? 0 : FailWithLastError();
}

int HostUnlink(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return -1;
  }
  if (DeleteFileA(path)) return 0;
  // POSIX removes a name whatever the file's mode; Windows refuses a
  // read-only file until the attribute is taken off.
  if (GetLastError() != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
    return FailWithLastError();
  }
  if (!SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) return FailWithLastError();
  if (DeleteFileA(path)) return 0;
  const int result = FailWithLastError();
  SetFileAttributesA(path, attributes);
  return result;
}

int HostMkdir(const char* path, mode_t) { return CreateDirectoryA(path, nullptr) ? 0 : FailWithLastError(); }

int HostStat(const char* path, struct stat* info) {
  const HANDLE handle = CreateFileA(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWithLastError();
  const int result = StatHandle(handle, info);
  CloseHandle(handle);
  return result;
}

int HostFstat(int fd, struct stat* info) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  return StatHandle(handle, info);
}

// Whether the file's ACL and attributes allow the access: tried by opening
// it so, which changes nothing.
int HostAccess(const char* path, int mode) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailWithLastError();
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  DWORD access = 0;
  if ((mode & R_OK) != 0) access |= directory ? FILE_LIST_DIRECTORY : FILE_READ_DATA;
  if ((mode & W_OK) != 0) {
    if (!directory && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      errno = EACCES;
      return -1;
    }
    access |= directory ? FILE_ADD_FILE : FILE_WRITE_DATA;
  }
  if (access == 0) return 0;
  const HANDLE handle =
      CreateFileA(path, access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWithLastError();
  CloseHandle(handle);
  return 0;
}

// The write bits become the read-only attribute; a mode that gives group
// and others nothing (a private file's 0600) becomes an access list for the
// current user alone. The rest of the mode has no place on Windows.
int HostFchmod(int fd, mode_t mode) {
  if ((mode & 077) == 0 && !win32::RestrictToCurrentUser(fd)) return -1;
  const HANDLE handle = HandleOf(fd);
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return FailWithLastError();
  const DWORD wanted = (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
                           ? basic.FileAttributes | FILE_ATTRIBUTE_READONLY
                           : basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (wanted == basic.FileAttributes) return 0;
  basic.FileAttributes = wanted;
  return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) ? 0 : FailWithLastError();
}

// Files have no POSIX owner here: the only one stat reports (0) is kept.
int HostFchown(int, uid_t owner, gid_t group) {
  if (owner == 0 && group == 0) return 0;
  errno = EPERM;
  return -1;
}

int HostChdir(const char* path) { return SetCurrentDirectoryA(path) ? 0 : FailWithLastError(); }

char* HostGetcwd(char* buffer, size_t size) {
  const DWORD needed = GetCurrentDirectoryA(static_cast<DWORD>(size), buffer);
  if (needed == 0) {
    FailWithLastError();
    return nullptr;
  }
  if (needed >= size) {
    errno = ERANGE;
    return nullptr;
  }
  return buffer;
}

// The full path of an existing file (GetFullPathName), as realpath gives it.
// The name the file system keeps for an existing file: every component in
// the case it is stored in, so two spellings of one folder compare equal.
std::optional<std::string> StoredName(const char* path) {
  const HANDLE handle =
      CreateFileA(path, 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string name(MAX_PATH, '\0');
  DWORD length = GetFinalPathNameByHandleA(handle, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = GetFinalPathNameByHandleA(handle, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  }
  CloseHandle(handle);
  if (length == 0 || length >= name.size()) return std::nullopt;
  name.resize(length);
  if (name.starts_with("\\\\?\\UNC\\")) return "\\\\" + name.substr(8);
  if (name.starts_with("\\\\?\\")) return name.substr(4);
  return name;
}

char* HostRealpath(const char* path, char* resolved) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    FailWithLastError();
    return nullptr;
  }
  std::string full;
  if (auto stored = StoredName(path)) {
    full = std::move(*stored);
  } else {
    const DWORD needed = GetFullPathNameA(path, 0, nullptr, nullptr);
    if (needed == 0) {
      FailWithLastError();
      return nullptr;
    }
    full.assign(needed, '\0');
    const DWORD length = GetFullPathNameA(path, needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
      errno = ENAMETOOLONG;
      return nullptr;
    }
    full.resize(length);
  }
  if (resolved == nullptr) {
    resolved = static_cast<char*>(std::malloc(full.size() + 1));
    if (resolved == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  } else if (full.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  std::memcpy(resolved, full.c_str(), full.size() + 1);
  return resolved;
}

ssize_t HostReadlink(const char*, char*, size_t) {
  errno = EINVAL;  // no entry is seen as a link
  return -1;
}

// A second name for a named file (CreateHardLink); a file named by its
// descriptor alone cannot be linked on Windows.
int HostLinkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (fromDir != AT_FDCWD || toDir != AT_FDCWD || (flags & AT_EMPTY_PATH) != 0 || from[0] == '\0') {
    errno = ENOSYS;
    return -1;
  }
  return CreateHardLinkA(to, from, nullptr) ? 0 : FailWithLastError();
}

DIR* HostOpendir(const char* path) { return ::opendir(path); }
dirent* HostReaddir(DIR* stream) { return ::readdir(stream); }
int HostClosedir(DIR* stream) { return ::closedir(stream); }

constexpr FileSystem kHost{
    .open = HostOpen,
    .read = HostRead,
    .write = HostWrite,
    .lseek = HostLseek,
    .fsync = HostFsync,
    .ftruncate = HostFtruncate,
    .fallocate = HostFallocate,
    .close = HostClose,
    .flock = HostFlock,
    .rename = HostRename,
    .renameNoReplace = HostRenameNoReplace,
    .unlink = HostUnlink,
    .mkdir = HostMkdir,
    .stat = HostStat,
    .lstat = HostStat,
    .fstat = HostFstat,
    .access = HostAccess,
    .fchmod = HostFchmod,
    .fchown = HostFchown,
    .opendir = HostOpendir,
    .readdir = HostReaddir,
    .closedir = HostClosedir,
    .chdir = HostChdir,
    .getcwd = HostGetcwd,
    .realpath = HostRealpath,
    .readlink = HostReadlink,
    .linkat = HostLinkat,
    .randomName = internal::RandomName,
};

}  // namespace

const FileSystem& HostFileSystem() { return kHost; }

}  // namespace platform
