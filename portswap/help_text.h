#pragma once
// What portswap --help prints.
#include <string>

namespace portswap {

std::string HelpText();

}  // namespace portswap
