#include "orvsetup/wizard/finish.h"

#include "orvsetup/writers/configuration_run.h"
#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/env.h"

namespace orvsetup {

namespace {

// The answers held for one configuration run, released when it is over so
// that what the pages store afterwards is read at the next Finish.
class HeldAnswers {
 public:
  explicit HeldAnswers(ValueReader& values) : values_(values), held_(values.HoldAnswers()) {}
  ~HeldAnswers() { values_.ReleaseAnswers(); }
  HeldAnswers(const HeldAnswers&) = delete;
  HeldAnswers& operator=(const HeldAnswers&) = delete;
  bool held() const { return held_; }

 private:
  ValueReader& values_;
  bool held_;
};

}  // namespace

FinishOutcome FinishSetup(const FinishInputs& context) {
  FinishPort& port = context.port;
  {
    // Every answer comes from one reading of the file, taken before anything
    // is written: a file that cannot be read would make every answer empty,
    // and the writers would put the empty answers everywhere.
    const HeldAnswers answers(context.values);
    if (!answers.held()) {
      port.ShowWarning(kWarningCaption, kAnswersNotReadMessage, {std::string(kAnswersFile)});
      return FinishOutcome::kStayOnDonePage;
    }
    if (RunConfiguration(context.settings, context.values, port, context.session) ==
        VcdCheck::kEndWizard)
      return FinishOutcome::kEndAtOnce;
  }

  const bool complete = context.flags.AllComplete();
  if (!StoreAnswer(key::kDone, complete ? "1" : "0"))
    port.ShowWarning(kWarningCaption, kAnswersNotSavedMessage, {std::string(kAnswersFile)});
  if (!complete && !port.AskYesNo(kFinishCaption, kMissingInformationQuestion))
    return FinishOutcome::kStayOnDonePage;

  port.CloseWizard();
  if (!complete) return FinishOutcome::kWizardClosed;
  if (port.AskYesNo(kWarningCaption, kRestartQuestion) && port.ShowBootPause() == -1)
    port.ShowOwnedWarning(kBootPauseCaption, kBootPauseFailedMessage);
  return FinishOutcome::kWizardClosed;
}

void BootPauseDlgProc::OnInit(ui::Dialog& dialog) {
  const std::string current = platform::CurrentDirectory();
  const char drive = current.empty() ? '\0' : platform::ascii::ToLower(current.front());
  if (drive == 'a' || drive == 'b')
    host_.MessageBox(&dialog, kDisketteMessage, kWarningCaption, ui::mb::kOk);
  dialog.SetTimer(kPauseTimer, kPauseMilliseconds);
}

void BootPauseDlgProc::OnTimer(ui::Dialog& dialog, int timerId) {
  if (timerId != kPauseTimer) return;
  dialog.KillTimer(kPauseTimer);
  platform::Session& session = host_.GetSession();
  const auto temp = platform::GetEnv("TEMP");
  if (ReadAnswerNumber(key::kWin95, 0) != 0) {
    // Windows 95 would reboot the machine; here the Windows session restarts.
    session.ExitWindows(platform::kEwRestartWindows);
  } else if (temp && !temp->empty()) {
    session.ExitWindowsExec(*temp + "\\boot.com");
  } else {
    // No TEMP, so no boot.com to name: the session restarts without it.
    session.ExitWindows(platform::kEwRestartWindows);
  }
  // Still here: the restart was refused; the dialog's text told the user to
  // restart by hand.
  host_.PostQuit(0);
}

}  // namespace orvsetup
