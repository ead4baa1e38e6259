#pragma once
// What the dialog programs say about a Wine prefix they cannot use, and the
// way they end then: one message box, the same text on standard error, and
// an exit status of its own.
#include <string>
#include <string_view>

#include "platform/prefix_check.h"
#include "ui/dialog_host.h"

namespace suite {

// The exit status of a dialog program whose prefix cannot be used.
inline constexpr int kUnusablePrefixStatus = 3;

// One sentence that names the path and what is wrong with it; empty when
// nothing is.
std::string DescribePrefixProblem(const platform::PrefixState& state);

// Shows text in an ownerless box with the exclamation icon and says it on
// standard error after "program: "; returns kUnusablePrefixStatus.
int RefuseToStart(ui::Host& host, std::string_view caption, std::string_view program, std::string_view text);

}  // namespace suite
