#pragma once
// What stackconf --help prints.
#include <string>

namespace stackconf {

std::string HelpText();

}  // namespace stackconf
