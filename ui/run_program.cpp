// The programs' entry into the dialog host: the Qt host on screen, the
// script host under ORVALIS_UI_SCRIPT.
#include <iostream>

#include "platform/env.h"
#include "ui/dialog_host.h"
#include "ui/host_factory.h"
#include "ui/script/program_runner.h"
#include "ui/system_session.h"

namespace ui {
namespace {

// Qt would abort without a display; a set QT_QPA_PLATFORM names its own.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const auto value = platform::GetEnv(name);
    if (value && !value->empty()) return true;
  }
  return false;
}

}  // namespace

int RunProgram(int argc, char** argv, std::string_view resourceScriptFile, std::string_view helpText,
               const std::function<int(Host&)>& programMain) {
  ScriptHostOptions options;
  options.startProgram = &StartProgramForReal;
  options.showHelp = &ShowHelpForReal;
  return RunProgramWithHosts(
      argc, argv, resourceScriptFile, helpText, programMain,
      [](int& count, char** args, ResourceScript resources) -> std::unique_ptr<Host> {
        if (!DisplayNamed()) {
          std::cerr << NoDisplayText(ProgramName(count, args));
          return nullptr;
        }
        return MakeQtHost(count, args, std::move(resources));
      },
      std::move(options));
}

}  // namespace ui
