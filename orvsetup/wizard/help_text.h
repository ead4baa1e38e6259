#pragma once
// What orvsetup --help prints.
#include <string>

namespace orvsetup {

std::string HelpText();

}  // namespace orvsetup
