/*
 * Passes a program's session requests to the platform functions and shows the resulting messages
 * through the dialog host. Restart and help requests carry the tell_ callback; a program start
 * reports through its return value alone. ExitWindows and ExitWindowsExec leave by throwing
 * ProgramExit, so a caller gets no bool back from them. The two ForReal functions give program
 * start and help without a session object.
 */
#include "ui/system_session.h"

#include "platform/session.h"

namespace ui {
namespace {

class SystemSession final : public platform::Session {
 public:
  // The callback keeps a reference to host, so the host must outlive this session.
  explicit SystemSession(Host& host)
      : tell_([&host](const std::string& text) {
          host.MessageBox(nullptr, text, platform::kSessionCaption, mb::kOk | mb::kIconInformation);
        }) {}

  // An ended session ends the program, whether or not the restart worked.
  bool ExitWindows(int code) override {
    // Codes other than kEwRebootSystem lead to a restart of Windows.
    if (code == platform::kEwRebootSystem) {
      platform::RebootSystem(tell_);
    } else {
      platform::RestartWindows(tell_);
    }
    throw ProgramExit{0};
  }

  bool ExitWindowsExec(std::string_view program) override {
    platform::RestartWindowsAfter(program, tell_);
    throw ProgramExit{0};
  }

  int StartProgram(std::string_view commandLine, platform::ShowCommand show) override {
    return StartProgramForReal(commandLine, show);
  }

  void ShowHelp(std::string_view helpFile, std::string_view keyword) override {
    platform::OpenHelp(helpFile, keyword, tell_);
  }

 private:
  platform::TellUser tell_;
};

}  // namespace

std::unique_ptr<platform::Session> MakeSystemSession(Host& host) { return std::make_unique<SystemSession>(host); }

// How the program's window first shows is Wine's business here.
void ShowHelpForReal(std::string_view helpFile, std::string_view keyword,
                     const std::function<void(const std::string& text)>& tell) {
  platform::OpenHelp(helpFile, keyword, tell);
}

int StartProgramForReal(std::string_view commandLine, platform::ShowCommand /*show*/) {
  return platform::StartProgram(commandLine);
}

}  // namespace ui
