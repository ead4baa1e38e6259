#pragma once
// Finish on the Done page: the configuration run, the Done answer, the
// question about missing information, closing the wizard and the restart
// offer with its five-second pause dialog.
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/import_defaults.h"
#include "orvsetup/writers/setup_answers.h"
#include "orvsetup/writers/writer_port.h"
#include "platform/session_interface.h"
#include "ui/dialog_host.h"

namespace orvsetup {

inline constexpr std::string_view kBootPauseTemplate = "IDD_BOOTPAUSE";
// The product's own name, the caption of the question about missing answers.
inline constexpr std::string_view kFinishCaption = "Orvalis Setup Wizard";
inline constexpr std::string_view kMissingInformationQuestion =
    "You are missing some information, Orvalis will not start without it.\nWould you like to "
    "leave setup anyway?";
inline constexpr std::string_view kRestartQuestion =
    "You will need to restart your system before running Orvalis.\n\nWould you like to restart "
    "your system now?";
inline constexpr std::string_view kBootPauseCaption = "BootPause";
inline constexpr std::string_view kBootPauseFailedMessage = "Error returned from Dialog Procedure";
inline constexpr std::string_view kDisketteMessage =
    "If you are installing from diskettes, please remove the diskette now.";

// What Finish needs of the dialog layer beyond the writers' boxes.
class FinishPort : public WriterPort {
 public:
  // Sends WM_CLOSE to the wizard dialog (which then ends).
  virtual void CloseWizard() = 0;
  // Runs IDD_BOOTPAUSE modally, owned by the wizard dialog, with a
  // BootPauseDlgProc; its result, -1 when it could not be created.
  virtual int ShowBootPause() = 0;
};

enum class FinishOutcome {
  kStayOnDonePage,  // the Done page's check failed, or the answers could not be
                    // read and nothing was written: the wizard stays open there
  kWizardClosed,    // the wizard was closed; the program ends once the dialog has
  kEndAtOnce,       // system.ini could not be read: the program ends now, status 0
};

struct FinishInputs {
  const ImportResult& settings;
  const PageCompleteFlags& flags;
  ValueReader& values;
  FinishPort& port;
  platform::Session& session;
};

// The Done page's check: every writer, [Config] Done, and, when the wizard
// is left, the restart offer. The writers take every answer from one reading
// of the answers file; when it cannot be read, nothing is written and the
// user is told.
FinishOutcome FinishSetup(const FinishInputs& context);

// IDD_BOOTPAUSE: the diskette reminder when started from A: or B:, then five
// seconds, then the restart request. The restart never reboots the machine:
// the Windows session is restarted (Windows 95), or restarted after the user
// is told to run boot.com (Windows 3.1); the program then ends.
class BootPauseDlgProc final : public ui::DialogProc {
 public:
  static constexpr int kPauseTimer = 1;
  static constexpr unsigned kPauseMilliseconds = 5000;

  explicit BootPauseDlgProc(ui::Host& host) : host_(host) {}
  void OnInit(ui::Dialog& dialog) override;
  void OnTimer(ui::Dialog& dialog, int timerId) override;

 private:
  ui::Host& host_;
};

}  // namespace orvsetup
