#pragma once
// Pages print by name in the tests' messages.
#include <ostream>

#include "orvsetup/wizard/wizard_page.h"

namespace orvsetup {

inline void PrintTo(Page page, std::ostream* out) { *out << PageRecord(page).name; }

}  // namespace orvsetup
