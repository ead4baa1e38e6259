#include "stackconf/pages/host_lookup.h"

#include "platform/text_file.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"
#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {

// The first two whitespace-separated fields of a line.
std::pair<std::string_view, std::string_view> AddressAndName(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && !IsConsoleWhitespace(line[at])) ++at;
  const std::string_view address = line.substr(0, at);
  while (at < line.size() && IsConsoleWhitespace(line[at])) ++at;
  const std::size_t nameStart = at;
  while (at < line.size() && !IsConsoleWhitespace(line[at])) ++at;
  return {address, line.substr(nameStart, at - nameStart)};
}

}  // namespace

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
    const auto [address, primaryName] = AddressAndName(line);
    if (primaryName == name) return std::string(address);
  }
  return std::nullopt;
}

}  // namespace stackconf
