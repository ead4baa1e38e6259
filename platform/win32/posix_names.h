#pragma once
// The POSIX names of the file-system table (platform/file_system.h) that
// MinGW's C library lacks, for the Windows build. The flags that have no
// Windows meaning are bits of our own, which the Win32 table's open reads
// and never hands to the C library.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using uid_t = unsigned int;  // Windows files have no POSIX owner: always 0
using gid_t = unsigned int;

#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT  // not inherited by started programs
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0  // a Windows file open never waits for a writer
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x00200000  // open only a directory
#endif
#ifndef O_TMPFILE
#define O_TMPFILE (0x00400000 | O_DIRECTORY)  // refused: Windows has no unnamed files
#endif

#ifndef AT_FDCWD
#define AT_FDCWD (-100)
#define AT_SYMLINK_FOLLOW 0x400
#define AT_EMPTY_PATH 0x1000
#endif

#ifndef S_IFLNK
#define S_IFLNK 0xA000  // never set: the table's stat does not see links
#endif
#ifndef S_ISLNK
#define S_ISLNK(m) (((m) & S_IFMT) == S_IFLNK)
#endif

#ifndef LOCK_SH
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
#endif
