// The programs' entry into the dialog host in the Windows build: the Win32
// host on screen, the script host under ORVALIS_UI_SCRIPT.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "ui/dialog_host.h"
#include "ui/host_factory.h"
#include "ui/script/program_runner.h"
#include "ui/system_session.h"
#include "ui/win32/windows_api.h"

namespace ui {
namespace {

bool HasStandardHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The programs are GUI programs, so no console window opens beside their
// dialogs. Handles it was given (a redirection, a pipe, Wine's terminal)
// are used as they are; without them, started from a console, the text
// goes to that console. Output is binary: the transcript and the messages
// end their lines with LF alone, as in the Linux build.
void ConnectStandardStreams() {
  const bool output = HasStandardHandle(STD_OUTPUT_HANDLE);
  const bool error = HasStandardHandle(STD_ERROR_HANDLE);
  if ((!output || !error) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

int RunProgram(int argc, char** argv, std::string_view resourceScriptFile, std::string_view helpText,
               const std::function<int(Host&)>& programMain) {
  ConnectStandardStreams();
  ScriptHostOptions options;
  options.startProgram = &StartProgramForReal;
  options.showHelp = &ShowHelpForReal;
  const int status = RunProgramWithHosts(
      argc, argv, resourceScriptFile, helpText, programMain,
      [](int&, char**, ResourceScript resources) { return MakeWin32Host(std::move(resources)); },
      std::move(options));
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // namespace ui
