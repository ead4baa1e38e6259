#include "stackconf/pages/host_lookup.h"

#include "platform/text_file.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"

namespace stackconf {

std::optional<std::string> LookupHostAddress(ui::Host& host, ui::Dialog* owner,
                                             std::string_view name) {
  // Whole lines: a long comment line is never cut into pieces that could
  // pass for host lines.
  const auto lines = platform::ReadTextLines(kHostsFileName);
  if (!lines) {
    ShowFileMessage(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), kHostsFileName);
    return std::nullopt;
  }
  for (const std::string& line : *lines) {
    if (!IsHostLine(line)) continue;
    const HostLineParts parts = SplitHostLine(line);
    if (parts.name == name) return std::string(parts.address);
  }
  return std::nullopt;
}

}  // namespace stackconf
