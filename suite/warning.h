#pragma once
// The programs' warning box.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "suite/message_format.h"
#include "ui/dialog_host.h"

namespace suite {

// The longest text a warning shows of one value put into it.
inline constexpr std::size_t kWarningLimit = 255;

// ShowWarning: format filled with args, each text put in cut at 255
// characters and the message itself whole, in a box with the exclamation
// icon, one OK button and no owner, so that every dialog stays usable behind
// it. Returns when the box is closed, with its result.
int ShowWarning(ui::Host& host, std::string_view caption, std::string_view format,
                std::span<const MessageArg> args);
inline int ShowWarning(ui::Host& host, std::string_view caption, std::string_view format,
                       std::initializer_list<MessageArg> args = {}) {
  return ShowWarning(host, caption, format, std::span<const MessageArg>(args.begin(), args.size()));
}

}  // namespace suite
