#pragma once
// The script host's session services: requests are written to the transcript
// and answered from the script's on-exec, on-restart and on-help lines.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/session_interface.h"
#include "ui/script/transcript.h"

namespace ui::script {

class RecordedSession final : public platform::Session {
 public:
  // realStart runs a program start that no on-exec answers.
  using Starter = std::function<int(std::string_view commandLine, platform::ShowCommand show)>;
  // realHelp opens a help request that an on-help line lets through.
  using Helper = std::function<void(std::string_view helpFile, std::string_view keyword)>;
  RecordedSession(Transcript& transcript, Starter realStart, Helper realHelp)
      : transcript_(transcript), realStart_(std::move(realStart)), realHelp_(std::move(realHelp)) {}

  void AnswerNextStart(int result) { starts_.push_back(result); }
  void AnswerNextRestart(bool accept) { restarts_.push_back(accept); }
  void OpenNextHelp(bool open) { helps_.push_back(open); }

  bool ExitWindows(int code) override;
  bool ExitWindowsExec(std::string_view program) override;
  int StartProgram(std::string_view commandLine, platform::ShowCommand show) override;
  void ShowHelp(std::string_view helpFile, std::string_view keyword) override;

 private:
  bool Restart(const std::string& request);

  Transcript& transcript_;
  Starter realStart_;
  Helper realHelp_;
  std::deque<int> starts_;
  std::deque<bool> helps_;
  std::deque<bool> restarts_;
};

}  // namespace ui::script
