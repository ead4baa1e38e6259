#pragma once
// Start-up of a dialog program: its embedded resource script is read, and
// the host is chosen from the environment (the script host when
// ORVALIS_UI_SCRIPT is set, else the host with windows).
#include <functional>
#include <memory>
#include <string_view>

#include "ui/dialog_host.h"
#include "ui/host_factory.h"
#include "ui/script/script_host.h"

namespace ui {

using ScreenHostMaker = std::function<std::unique_ptr<Host>(int& argc, char** argv, ResourceScript resources)>;

// What RunProgram does, with the host for the screen given. The command line
// is answered first (platform/program_options.h), before any host starts.
// Status kCannotRun, the reason on standard error, when the program cannot
// start; a screen-host maker that cannot make its host says why and returns
// nullptr.
int RunProgramWithHosts(int argc, char** argv, std::string_view resourceScriptFile, std::string_view helpText,
                        const std::function<int(Host&)>& programMain,
                        const ScreenHostMaker& makeScreenHost, ScriptHostOptions scriptOptions);

}  // namespace ui
