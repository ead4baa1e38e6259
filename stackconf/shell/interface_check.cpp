#include "stackconf/shell/interface_check.h"

#include "platform/interface_flags.h"
#include "platform/profile.h"
#include "suite/word_scanner.h"

namespace stackconf {

// A value this short cannot hold a name and an address.
bool IsSectionValuePresent(std::string_view value) { return value.size() > 3; }

std::string InterfaceNameOf(std::string_view ifconfigValue) {
  if (!IsSectionValuePresent(ifconfigValue)) return {};
  return std::string(suite::WordScanner(ifconfigValue).Word());
}

bool IsInterfaceUp() {
  const std::string value =
      platform::GetProfileString(kInterfaceSection, kInterfaceKey, "", kSystemIni, 128);
  const std::string name = InterfaceNameOf(value);
  if (name.empty()) return false;
  // A name longer than an interface name can be (15 characters) names no
  // interface: the request fails and the page is not listed. The name is not
  // cut, so it can never match some other interface.
  const auto flags = platform::QueryInterfaceFlags(name);
  return flags && (*flags & platform::kInterfaceUp) != 0;
}

}  // namespace stackconf
