#pragma once
// The session services of a real run as the dialog host offers them: the
// platform's restart, program start and help, with their messages shown as
// ownerless information boxes of the host.
#include <memory>

#include "ui/dialog_host.h"
#include "ui/session.h"

namespace ui {

// host: where the messages to the user are shown.
std::unique_ptr<Session> MakeSystemSession(Host& host);

// The real program start behind Session::StartProgram (WinExec result).
int StartProgramForReal(std::string_view commandLine, ShowCommand show);

}  // namespace ui
