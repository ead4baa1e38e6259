#pragma once
// DOS drives and paths over the Wine prefix convention: drive x: is the
// directory $WINEPREFIX/dosdevices/x: (prefix default ~/.wine). Paths take
// '\' and '/' alike; names are found without regard to case when the exact
// name is absent; a POSIX absolute path is taken as it is. One current drive,
// each drive with its own current directory, as DOS keeps them.
//
// Windows build: Windows' own drives, paths and current directories (the C
// library's current drive, each drive's directory where Windows keeps it,
// in the variable "=X:"); a host path is the Windows path itself, and
// names are case-blind because Windows' are.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The host path of a DOS path (drive-letter, drive-relative, relative or
// POSIX absolute), or nullopt when its drive does not resolve. Components
// that exist are matched case-blind; the rest are kept as written.
// Windows: the path as it is, nullopt when its drive does not exist.
std::optional<std::string> ToHostPath(std::string_view path);

// Current drive as a lower-case letter, or 0 when no drive is current.
char CurrentDrive();
// Makes drive letter (either case) current; false when it does not resolve.
[[nodiscard]] bool SetCurrentDrive(char letter);
// Current directory of the current drive in DOS form ("c:\windows"), or the
// host working directory when no drive is current. Windows: as
// GetCurrentDirectory gives it ("C:\windows").
std::string CurrentDirectory();
// chdir: makes path the current directory of its drive (the current drive
// for a path without a letter). Does not change the current drive.
[[nodiscard]] bool SetCurrentDirectory(std::string_view path);

// When the path's second character is ':', first makes that drive current
// (failing when that does not work), then makes the path current.
// 0 on success, -1 on failure.
[[nodiscard]] int ChangeDirectory(std::string_view path);

// The Wine prefix: $WINEPREFIX, else ~/.wine; empty when neither is known.
// Windows: only what $WINEPREFIX says (Wine passes it on to its programs).
std::string WinePrefixDirectory();

// The Windows directory: $windir, default "c:\windows" (Windows: default
// GetWindowsDirectory). Windows' own profile functions always use the
// latter for a bare file name.
std::string WindowsDirectory();
// A profile file name as Windows places it: a name without any directory is
// in the Windows directory; anything else (".\name" included) resolves as usual.
std::optional<std::string> ProfileFilePath(std::string_view fileName);

// The resolved host path of path (which must exist), or nullopt.
std::optional<std::string> ResolvedHostPath(std::string_view path);
// The resolved host folder that holds path (the file itself need not
// exist), or nullopt.
std::optional<std::string> HostFolderOf(std::string_view path);
// True when the folder that holds path lies on one of the prefix's drives;
// a drive that maps the whole host file system (Wine's z: -> /) does not
// count, or every file would be on it. Windows: under Wine, the drive whose
// root is "/" (wine_get_unix_file_name) does not count; on Windows itself
// every drive does.
bool IsOnPrefixDrive(std::string_view path);

bool FileExists(std::string_view path);       // a regular file
bool DirectoryExists(std::string_view path);
[[nodiscard]] bool MakeDirectory(std::string_view path);

}  // namespace platform
