#pragma once
// The script host (docs/script-host.md): runs the program's dialogs without a
// screen, driven by a script, and writes what happens to a transcript.
// In-process tests use it through MakeScriptHost or RunScripted.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/session_interface.h"
#include "ui/dialog_host.h"
#include "ui/host_factory.h"

namespace ui {

struct ScriptHostOptions {
  // Runs a program start that no on-exec line answers. When it is not set,
  // such a start is a script error.
  std::function<int(std::string_view commandLine, platform::ShowCommand show)> startProgram;
  // Opens a help request that an on-help line lets through, as a normal run
  // would; what it must tell the user it tells through tell (a message box).
  // When it is not set, such a request is a script error.
  std::function<void(std::string_view helpFile, std::string_view keyword,
                     const std::function<void(const std::string& text)>& tell)>
      showHelp;
};

std::unique_ptr<Host> MakeScriptHost(ResourceScript resources, std::string scriptText,
                                     std::ostream& transcript, ScriptHostOptions options);

// Paints the dialogs that wait for it, as the host does whenever the program
// waits for the user (for tests that look between two commands).
void PaintWaitingDialogs(Host& scriptHost);

// Runs programMain under a script host and ends the transcript with
// "exit N"; a ProgramExit (script error, accepted restart) gives its status.
// Returns N, the process exit status (0 to 255).
int RunScripted(ResourceScript resources, std::string scriptText, std::ostream& transcript,
                const std::function<int(Host&)>& programMain, ScriptHostOptions options = {});

}  // namespace ui
