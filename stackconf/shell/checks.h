#pragma once
// The console's name checks that tell the user why a name is refused. The rules themselves are in field_rules.h.
#include <string_view>

#include "stackconf/shell/field_rules.h"
#include "ui/dialog_host.h"

namespace stackconf {

// The validation box for a broken host-name rule (string 16 or 15), owned by
// dialog: console caption, OK, no icon.
void ShowHostNameRefusal(ui::Host& host, ui::Dialog& dialog, NameRule rule);

// false after showing string 22, 23 or 24.
bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text);

}  // namespace stackconf
