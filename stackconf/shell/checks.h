#pragma once
// The console's name checks that tell the user why a name is refused; the
// rules themselves are in field_rules.h.
#include <string_view>

#include "stackconf/shell/field_rules.h"
#include "ui/dialog_host.h"

namespace stackconf {

// The validation box for a broken host-name rule (IDS_HOST_NAME_DOT or IDS_HOST_NAME_SPACES), owned by
// dialog: console caption, OK, no icon.
void ShowHostNameRefusal(ui::Host& host, ui::Dialog& dialog, NameRule rule);

// The validation box for a field that holds a CR, LF or NUL; text says which
// fields may not.
void ShowLineBreakRefusal(ui::Host& host, ui::Dialog& dialog, std::string_view text);

// false after showing IDS_DOMAIN_SPACES, IDS_DOMAIN_NO_DOT or IDS_DOMAIN_DOT.
bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text);

}  // namespace stackconf
