#pragma once
// The start of orvsetup: one wizard at a time, run modally from the hidden
// main window, then the message loop until the quit message.
#include <ostream>
#include <string_view>

#include "orvsetup/wizard/wizard_dialog.h"
#include "ui/dialog_host.h"

namespace orvsetup {

inline constexpr std::string_view kProgramName = "orvsetup";
inline constexpr std::string_view kAlreadyRunningMessage =
    "orvsetup: the setup wizard is already open; only one may run at a time, so this start "
    "ends without changing anything.";

// SetupMain: the exit status: 1 when another wizard is open (said on
// diagnostics), otherwise the code of the quit message (0).
int SetupMain(ui::Host& host, FinishProcedure finish, std::ostream& diagnostics);

}  // namespace orvsetup
