/*
 * Builds the whole warning text first, then hands it to the host's message box and returns its
 * result.
 */
#include "suite/warning.h"

namespace suite {

int ShowWarning(ui::Host& host, std::string_view caption, std::string_view format,
                std::span<const MessageArg> args) {
  const std::string message = FormatMessageText(format, args, kWarningLimit);
  return host.MessageBox(nullptr, message, caption, ui::mb::kOk | ui::mb::kIconExclamation);
}

}  // namespace suite
