#pragma once
// The start of orvsetup: one wizard at a time, run modally from the hidden
// main window, then the message loop until the quit message.
#include <ostream>
#include <string_view>

#include "orvsetup/wizard/wizard_dialog.h"
#include "ui/dialog_host.h"

namespace orvsetup {

inline constexpr std::string_view kProgramName = "orvsetup";
// SetupMain: the exit status: 1 when another wizard is open for the prefix
// (the host says so on standard error), suite::kUnusablePrefixStatus when
// the Wine prefix cannot hold the answers (missing, not absolute, without
// its Windows directory, read-only; said in a box and on standard error),
// otherwise the code of the quit message (0).
int SetupMain(ui::Host& host, FinishProcedure finish);

}  // namespace orvsetup
