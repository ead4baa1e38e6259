#pragma once
// The console's small text functions. Whitespace is TAB, LF, VT, FF, CR and
// space (platform::ascii::IsSpace); bytes of 128 and above are not whitespace.
#include <string>

namespace stackconf {

// Every `from` becomes `to`; with to == '\0' the text ends at the first `from`.
void ReplaceChar(std::string& text, char from, char to);
// Every run of whitespace is reduced to its first character.
void CollapseWhitespace(std::string& text);
void RemoveWhitespace(std::string& text);
void TrimLeading(std::string& text);
void TrimTrailing(std::string& text);

}  // namespace stackconf
