#include "stackconf/pages/host_lookup.h"

#include "platform/text_file.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"

namespace stackconf {

std::optional<std::string> LookupHostAddress(ui::Host& host, ui::Dialog* owner,
                                             std::string_view name) {
  // Whole lines: a long comment line is never cut into pieces that could
  // pass for host lines. They are views into the file's bytes, so a block
  // list of a million lines is searched without a string for each.
  const auto bytes = platform::ReadFileBytes(kHostsFileName);
  if (!bytes) {
    ShowFileMessage(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), kHostsFileName);
    return std::nullopt;
  }
  std::optional<std::string> address;
  ForEachFileLine(*bytes, [&](std::string_view line) {
    if (!IsHostLine(line)) return true;
    const HostLineParts parts = SplitHostLine(line);
    if (parts.name == name) address = std::string(parts.address);
    return !address;
  });
  return address;
}

}  // namespace stackconf
