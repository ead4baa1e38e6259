#pragma once
// <windows.h> for the Windows build, without the macros that would rename
// platform/'s own functions: Windows maps GetProfileString, DeleteFile and
// the like to their ...A or ...W forms, which would turn a call of
// platform::DeleteFile into platform::DeleteFileA. Include this instead of
// <windows.h> wherever platform/ headers are used too; the Win32 calls
// themselves are then named with their A suffix.
#include <windows.h>

#undef DeleteFile
#undef GetProfileInt
#undef GetProfileString
#undef SetCurrentDirectory
#undef WriteProfileSection
#undef WriteProfileString
