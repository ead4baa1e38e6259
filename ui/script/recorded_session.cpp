#include "ui/script/recorded_session.h"

#include "ui/dialog_host.h"
#include "ui/script/script_text.h"

namespace ui::script {

bool RecordedSession::Restart(const std::string& request) {
  // With no answer left a request is accepted, as Windows would.
  bool accept = true;
  if (!restarts_.empty()) {
    accept = restarts_.front();
    restarts_.pop_front();
  }
  transcript_.Line("restart " + request + (accept ? " -> accepted" : " -> refused"));
  // The session ends and the program with it.
  if (accept) throw ProgramExit{0};
  return false;
}

bool RecordedSession::ExitWindows(int code) { return Restart("code=" + std::to_string(code)); }

bool RecordedSession::ExitWindowsExec(std::string_view program) {
  return Restart("exec=" + QuoteText(program));
}

int RecordedSession::StartProgram(std::string_view commandLine, platform::ShowCommand show) {
  int result = 0;
  if (!starts_.empty()) {
    result = starts_.front();
    starts_.pop_front();
  } else {
    result = realStart_(commandLine, show);
  }
  const char* showName = show == platform::ShowCommand::kNormal ? "normal" : "minimized-noactivate";
  transcript_.Line("exec " + QuoteText(commandLine) + " show=" + showName + " -> " + std::to_string(result));
  return result;
}

void RecordedSession::ShowHelp(std::string_view helpFile, std::string_view keyword) {
  transcript_.Line("help file=" + QuoteText(helpFile) + " key=" + QuoteText(keyword));
  // With no on-help line left a request is only recorded.
  if (helps_.empty()) return;
  const bool open = helps_.front();
  helps_.pop_front();
  if (open) realHelp_(helpFile, keyword);
}

}  // namespace ui::script
