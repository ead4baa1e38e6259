/*
 * Writes one line to standard error and flushes it immediately.
 */
#include "platform/standard_error.h"

#include <iostream>

namespace platform {

void SayOnStandardError(std::string_view line) { std::cerr << line << '\n' << std::flush; }

}  // namespace platform
