#pragma once
// Makers of the hosts; RunProgram (ui/run_program.cpp) chooses between them.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "ui/dialog_host.h"

namespace ui {

// The status of a program that could not start: the resource script, the UI
// script or the transcript cannot be used, or there is no display.
inline constexpr int kCannotRun = 125;

// The script host (docs/script-host.md): runs script, writes the transcript to out.
std::unique_ptr<Host> MakeScriptHost(ResourceScript resources, std::string scriptText,
                                     std::ostream& transcript);

// The Qt host: real windows. argc and argv go to QApplication. When no
// display can be opened it says so (NoDisplayText) and ends the process
// with kCannotRun.
std::unique_ptr<Host> MakeQtHost(int& argc, char** argv, ResourceScript resources);

// The Win32 host (Windows build): real dialogs from the executable's
// compiled resources.
std::unique_ptr<Host> MakeWin32Host(ResourceScript resources);

// The file name of argv[0], for messages (without ".exe" in the Windows build).
std::string ProgramName(int argc, char** argv);

// The one line a program says on standard error when it has no display.
std::string NoDisplayText(std::string_view program);

}  // namespace ui
