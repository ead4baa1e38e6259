// What a profile write accepts, the same in both builds.
#include <string_view>

#include "platform/ascii_chars.h"
#include "platform/profile.h"

namespace platform {
namespace {

// Blanks around names and values; a LF never is one, as it ends the line.
std::string_view Trim(std::string_view text) { return ascii::Trim(text, kProfileBlanks); }

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

// Names that would read back as something else are refused rather than
// written: a line break would start a line of its own, '=' would move the
// split, ']' would end the header early. Surrounding blanks are dropped
// before the check, as the write drops them.
bool CanWriteProfileSection(std::string_view section) {
  section = Trim(section);
  return !section.empty() && !HasLineBreakOrNul(section) && section.find(']') == std::string_view::npos;
}

bool CanWriteProfileKey(std::string_view key) {
  key = Trim(key);
  return !key.empty() && !HasLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
         key[0] != '[' && key[0] != ';';
}

bool CanWriteProfileValue(std::string_view value) { return !HasLineBreakOrNul(value); }

}  // namespace platform
