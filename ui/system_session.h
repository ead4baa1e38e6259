#pragma once
// The session services of a real run as the dialog host offers them: the
// platform's restart, program start and help, with their messages shown as
// ownerless information boxes of the host.
#include <functional>
#include <memory>
#include <string>

#include "platform/session_interface.h"
#include "ui/dialog_host.h"

namespace ui {

// host: where the messages to the user are shown.
std::unique_ptr<platform::Session> MakeSystemSession(Host& host);

// The real program start behind Session::StartProgram (WinExec result).
int StartProgramForReal(std::string_view commandLine, platform::ShowCommand show);
// Opens help as the real session does; what the user must be told goes to tell.
void ShowHelpForReal(std::string_view helpFile, std::string_view keyword,
                     const std::function<void(const std::string& text)>& tell);

}  // namespace ui
