// The host table of the Linux build: the kernel's calls.
#include "platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file_io_internal.h"

namespace platform {
namespace {

// The C library's open is variadic, so its address does not fit the table's three-argument
// pointer; mode matters only when flags can create a file.
int HostOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
// With KEEP_SIZE, reserving 4096 bytes for an empty file leaves st_size at 0; without it the file
// would read as 4096 zero bytes.
int HostFallocate(int fd, off_t offset, off_t length) {
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
}
// The kernel checks and renames in one step, failing with EEXIST when the target exists, so no
// file created in between is overwritten.
int HostRenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
char* HostRealpath(const char* path, char* resolved) { return ::realpath(path, resolved); }

// Constant-initialized, so static initializers elsewhere can already use it. An entry left out
// here would be a null pointer.
constexpr FileSystem kHost{
    .open = HostOpen,
    .read = ::read,
    .write = ::write,
    .lseek = ::lseek,
    .fsync = ::fsync,
    .ftruncate = ::ftruncate,
    .fallocate = HostFallocate,
    .close = ::close,
    .flock = ::flock,
    .rename = ::rename,
    .renameNoReplace = HostRenameNoReplace,
    .unlink = ::unlink,
    .mkdir = ::mkdir,
    .stat = ::stat,
    .lstat = ::lstat,
    .fstat = ::fstat,
    .access = ::access,
    .fchmod = ::fchmod,
    .fchown = ::fchown,
    .opendir = ::opendir,
    .readdir = ::readdir,
    .closedir = ::closedir,
    .chdir = ::chdir,
    .getcwd = ::getcwd,
    .realpath = HostRealpath,
    .readlink = ::readlink,
    .linkat = ::linkat,
    .randomName = internal::RandomName,
};

}  // namespace

const FileSystem& HostFileSystem() { return kHost; }

}  // namespace platform
