#pragma once
// Makers of the two hosts; RunProgram (ui/run_program.cpp) chooses between them.
#include <iosfwd>
#include <memory>
#include <string>

#include "ui/dialog_host.h"

namespace ui {

// The script host (docs/script-host.md): runs script, writes the transcript to out.
std::unique_ptr<Host> MakeScriptHost(ResourceScript resources, std::string scriptText,
                                     std::ostream& transcript);

// The Qt host: real windows. argc and argv go to QApplication.
std::unique_ptr<Host> MakeQtHost(int& argc, char** argv, ResourceScript resources);

}  // namespace ui
