#pragma once
// The checks a page runs when the user leaves it forward: required fields
// left empty are asked about, malformed ones refused, accepted answers stored
// at once, and values proposed for the fields of later pages.
#include <functional>
#include <string_view>

#include "orvsetup/wizard/wizard_page.h"
#include "orvsetup/wizard/wizard_port.h"
#include "orvsetup/writers/setup_answers.h"

namespace orvsetup {

inline constexpr std::string_view kMissingCaption = "Missing Info";
inline constexpr std::string_view kNotAnAddressMessage = "%s is not a valid ip address.";

// Sets the page's complete flag, then runs its checks; true when the page may
// be left. A required field found empty clears the flag whatever the user
// answers. The check is the one the page's record names (none: the page
// passes); the Done page's is finish.
bool ValidateCurrentPage(Page page, WizardPort& port, PageCompleteFlags& flags,
                         const std::function<bool()>& finish);

}  // namespace orvsetup
