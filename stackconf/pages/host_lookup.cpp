#include "stackconf/pages/host_lookup.h"

namespace stackconf {

std::optional<std::string> LookupHostAddress(ui::Host&, ui::Dialog*, std::string_view) {
  return std::nullopt;
}

}  // namespace stackconf
