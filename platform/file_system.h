#pragma once
// The one way platform/ reaches files and directories: a table of the system
// calls it makes, with one process-wide current table. The host table calls
// the kernel (Windows build: the Win32 file calls, with POSIX results and
// errno values, each call's nearest answer where Windows has none, as
// platform/win32/file_system_host.cpp says); tests install a table whose entries fail on purpose (see
// platform/testing/fault_injection.h), so every writer can be shown to keep
// the old file whole whatever step fails.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#ifdef _WIN32
#include "platform/win32/posix_names.h"
#endif

namespace platform {

struct FileSystem {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* bytes, size_t size);
  off_t (*lseek)(int fd, off_t offset, int whence);
  int (*fsync)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*fallocate)(int fd, off_t offset, off_t length);  // reserves space, size unchanged
  int (*close)(int fd);
  int (*flock)(int fd, int operation);
  int (*rename)(const char* from, const char* to);
  int (*renameNoReplace)(const char* from, const char* to);  // renameat2 RENAME_NOREPLACE
  int (*unlink)(const char* path);
  int (*mkdir)(const char* path, mode_t mode);
  int (*stat)(const char* path, struct stat* info);
  int (*lstat)(const char* path, struct stat* info);
  int (*fstat)(int fd, struct stat* info);
  int (*access)(const char* path, int mode);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  DIR* (*opendir)(const char* path);
  dirent* (*readdir)(DIR* stream);
  int (*closedir)(DIR* stream);
  int (*chdir)(const char* path);
  char* (*getcwd)(char* buffer, size_t size);
  char* (*realpath)(const char* path, char* resolved);  // resolved nullptr: malloc'd
  ssize_t (*readlink)(const char* path, char* buffer, size_t size);
  // linkat(2): gives a file opened with O_TMPFILE its name.
  int (*linkat)(int fromDir, const char* from, int toDir, const char* to, int flags);
  // The random part of a temporary's name (lower-case letters and digits),
  // here so that a test can give names that are taken already.
  std::string (*randomName)(std::size_t length);
};

// The kernel's calls.
const FileSystem& HostFileSystem();

// The table every file call in platform/ goes through.
const FileSystem& Fs();

// Makes table current (it must outlive its use) and returns the one it
// replaces; nullptr puts the host table back.
const FileSystem* InstallFileSystem(const FileSystem* table);

}  // namespace platform
