#pragma once
// The script host's session services: requests are written to the transcript
// and answered from the script's on-exec and on-restart lines.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "ui/script/transcript.h"
#include "ui/session.h"

namespace ui::script {

class RecordedSession final : public Session {
 public:
  // realStart runs a program start that no on-exec answers.
  using Starter = std::function<int(std::string_view commandLine, ShowCommand show)>;
  RecordedSession(Transcript& transcript, Starter realStart)
      : transcript_(transcript), realStart_(std::move(realStart)) {}

  void AnswerNextStart(int result) { starts_.push_back(result); }
  void AnswerNextRestart(bool accept) { restarts_.push_back(accept); }

  bool ExitWindows(int code) override;
  bool ExitWindowsExec(std::string_view program) override;
  int StartProgram(std::string_view commandLine, ShowCommand show) override;
  void ShowHelp(std::string_view helpFile, std::string_view keyword) override;

 private:
  bool Restart(const std::string& request);

  Transcript& transcript_;
  Starter realStart_;
  std::deque<int> starts_;
  std::deque<bool> restarts_;
};

}  // namespace ui::script
