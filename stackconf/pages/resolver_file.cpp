#include "stackconf/pages/resolver_file.h"

#include <algorithm>

#include "platform/ascii_chars.h"
#include "suite/word_scanner.h"

namespace stackconf {
namespace {

// The value of a domain or name-server line: blanks at its end are not part
// of it, so a file read in can be saved back as it is.
std::string LineValue(std::string_view line) {
  return std::string(platform::ascii::TrimRight(suite::ValueAfterFirstWord(line)));
}

// The file's own line when it already holds the value (whatever its keyword
// is spelled like, whatever blanks end it), else the line a save writes.
std::string KeptOrNew(const std::string& line, std::string_view value, std::string made) {
  return LineValue(line) == value ? line : made;
}

}  // namespace

ResolverLineKind ClassifyResolverLine(std::string_view line) {
  if (line.empty()) return ResolverLineKind::kOther;
  if (line.front() == 'd') return ResolverLineKind::kDomain;
  if (line.front() == 'n') return ResolverLineKind::kNameServer;
  return ResolverLineKind::kOther;
}

// A name-server line without an address (the wizard writes one for an empty
// answer) names no server: it takes no field, and a save drops every such
// line at once, so that a second save is a fixed point.
static bool IsEmptyNameServerLine(std::string_view line) {
  return ClassifyResolverLine(line) == ResolverLineKind::kNameServer && LineValue(line).empty();
}

std::string DomainLine(std::string_view domain) {
  return "domain " + std::string(domain);
}

std::string NameServerLine(std::string_view address) {
  return "nameserver " + std::string(address);
}

ResolverFile ResolverFile::FromLines(std::vector<std::string> lines) {
  ResolverFile file;
  file.lines = std::move(lines);
  for (const std::string& line : file.lines) {
    switch (ClassifyResolverLine(line)) {
      case ResolverLineKind::kDomain:
        file.domain = LineValue(line);
        break;
      case ResolverLineKind::kNameServer:
        if (file.nameServers.size() < kShownNameServers && !IsEmptyNameServerLine(line))
          file.nameServers.push_back(LineValue(line));
        break;
      case ResolverLineKind::kOther:
        break;
    }
  }
  return file;
}

std::vector<std::string> ResolverFile::SavedLines(
    std::string_view newDomain,
    const std::array<std::string, kShownNameServers>& newNameServers) const {
  std::vector<std::string> servers;
  for (const std::string& address : newNameServers)
    if (!address.empty()) servers.push_back(address);

  // The places of the name servers the page shows, counted from the lines
  // themselves so the rule holds whatever the other members say.
  const std::size_t shownPlaces = std::min<std::size_t>(
      kShownNameServers,
      std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return ClassifyResolverLine(line) == ResolverLineKind::kNameServer && !IsEmptyNameServerLine(line);
      }));
  std::size_t nextServer = 0;
  auto putRemainingServers = [&](std::vector<std::string>& out) {
    for (; nextServer < servers.size(); ++nextServer) out.push_back(NameServerLine(servers[nextServer]));
  };

  std::vector<std::string> out;
  out.reserve(lines.size() + servers.size() + 1);
  bool domainWritten = false;
  std::size_t placesSeen = 0;
  for (const std::string& line : lines) {
    switch (ClassifyResolverLine(line)) {
      case ResolverLineKind::kDomain:
        if (!domainWritten) {
          out.push_back(KeptOrNew(line, newDomain, DomainLine(newDomain)));
          domainWritten = true;
          if (shownPlaces == 0) putRemainingServers(out);
        }
        continue;
      case ResolverLineKind::kNameServer:
        if (IsEmptyNameServerLine(line)) continue;
        if (placesSeen < shownPlaces) {
          ++placesSeen;
          if (nextServer < servers.size()) {
            const std::string& address = servers[nextServer++];
            out.push_back(KeptOrNew(line, address, NameServerLine(address)));
          }
          if (placesSeen == shownPlaces) putRemainingServers(out);
          continue;
        }
        break;
      case ResolverLineKind::kOther:
        break;
    }
    out.push_back(line);
  }
  if (!domainWritten) {
    std::vector<std::string> head{DomainLine(newDomain)};
    if (shownPlaces == 0) putRemainingServers(head);
    out.insert(out.begin(), head.begin(), head.end());
  }
  return out;
}

}  // namespace stackconf
