#pragma once
// A line for the user who started the program from a terminal, beside what
// the dialogs say (standard error on Linux; on Windows the console's
// standard error handle, nothing when the program has none).
#include <string_view>

namespace platform {

// line without its line end.
void SayOnStandardError(std::string_view line);

}  // namespace platform
