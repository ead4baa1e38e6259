// The programs' entry into the dialog host: the Qt host on screen, the
// script host under ORVALIS_UI_SCRIPT.
#include "ui/dialog_host.h"
#include "ui/host_factory.h"
#include "ui/script/program_runner.h"
#include "ui/system_session.h"

namespace ui {

int RunProgram(int argc, char** argv, std::string_view resourceScriptFile,
               const std::function<int(Host&)>& programMain) {
  ScriptHostOptions options;
  options.startProgram = &StartProgramForReal;
  return RunProgramWithHosts(
      argc, argv, resourceScriptFile, programMain,
      [](int& count, char** args, ResourceScript resources) { return MakeQtHost(count, args, std::move(resources)); },
      std::move(options));
}

}  // namespace ui
