#pragma once
// The session services of a real run on POSIX (DESIGN.md): what the Qt host
// uses, and what the script host falls back on for a program start that the
// script gives no answer for.
#include <string_view>

#include "ui/session.h"

namespace ui {

// Starts a program (a .exe through Wine when Wine is installed) and returns
// the launch result with its Windows meaning: above 31 when it started,
// 2 when the file was not found, and so on.
int StartProgramForReal(std::string_view commandLine, ShowCommand show);

}  // namespace ui
