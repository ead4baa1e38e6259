#pragma once
// A Windows command line split into its words with the rules Windows
// programs use (CommandLineToArgvW): the program name ends at the first
// blank outside quotes; in the arguments, 2n backslashes before a quote
// give n backslashes and a quote that opens or closes, 2n+1 give n
// backslashes and a literal quote, "" inside quotes is a literal quote.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<std::string> SplitWindowsCommandLine(std::string_view commandLine);

}  // namespace platform
