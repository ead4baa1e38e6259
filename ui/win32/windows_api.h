#pragma once
// <windows.h> for the Win32 host. Its macros that share a name with the
// host interface's members (MessageBox, LoadString, ExitWindows) are
// undone, so every file sees the same ui::Host and platform::Session.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef MessageBox
#undef LoadString
#undef ExitWindows
