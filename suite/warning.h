#pragma once
// The programs' warning box.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "suite/message_format.h"
#include "ui/dialog_host.h"

namespace suite {

// The longest message a warning shows.
inline constexpr std::size_t kWarningLimit = 255;

// ShowWarning: format filled with args, at most 255 characters, in a box
// with the exclamation icon, one OK button and no owner, so that every
// dialog stays usable behind it. Returns when the box is closed, with its
// result.
int ShowWarning(ui::Host& host, std::string_view caption, std::string_view format,
                std::span<const MessageArg> args);
inline int ShowWarning(ui::Host& host, std::string_view caption, std::string_view format,
                       std::initializer_list<MessageArg> args = {}) {
  return ShowWarning(host, caption, format, std::span<const MessageArg>(args.begin(), args.size()));
}

}  // namespace suite
