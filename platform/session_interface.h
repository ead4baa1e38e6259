#pragma once
// Session services as the programs ask for them: ending or restarting the
// session, starting a program, and help. No window is needed to ask: the
// dialog hosts answer with the real services (ui/system_session.h over
// platform/session.h), the script host records the requests.
#include <string_view>

namespace platform {

constexpr int kEwRestartWindows = 0x42;  // 66
constexpr int kEwRebootSystem = 0x43;    // 67

enum class ShowCommand { kNormal, kMinimizedNoActivate };

class Session {
 public:
  virtual ~Session() = default;
  // ExitWindows(code). When the request is accepted the session ends and the
  // program with it (the host throws ProgramExit{0}); it returns false when
  // the request was refused.
  virtual bool ExitWindows(int code) = 0;
  // ExitWindowsExec: end the session, run a DOS program, start again.
  virtual bool ExitWindowsExec(std::string_view program) = 0;
  // WinExec: starts a program; the launch result keeps its Windows meaning
  // (above 31 success, 2 file not found, ...).
  virtual int StartProgram(std::string_view commandLine, ShowCommand show) = 0;
  // WinHelp(HELP_KEY): opens the help file at a keyword.
  virtual void ShowHelp(std::string_view helpFile, std::string_view keyword) = 0;
};

}  // namespace platform
