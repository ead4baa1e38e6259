#pragma once
// The name-to-address search over the host table file on disk.
#include <optional>
#include <string>
#include <string_view>

#include "ui/dialog_host.h"

namespace stackconf {

// The address of the first host line of "hosts" (current directory) whose
// primary name equals name exactly; aliases are not searched. A file that
// cannot be opened shows IDS_FAILED_TO_OPEN with "hosts" (owned by owner) and gives
// nullopt, as does a name that is not found.
std::optional<std::string> LookupHostAddress(ui::Host& host, ui::Dialog* owner,
                                             std::string_view name);

}  // namespace stackconf
