#pragma once
// The resolver file "resolv.con": its lines, the domain and the name servers
// the Domain Name Info page shows, and how a save rewrites the lines.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackconf {

inline constexpr std::string_view kResolverFileName = "resolv.con";
// The page shows and edits this many name servers; later ones stay as they are.
inline constexpr std::size_t kShownNameServers = 3;

// Only the first character of a line decides its kind: "d" a domain line,
// "n" a name-server line; every other line is carried along unchanged.
enum class ResolverLineKind { kDomain, kNameServer, kOther };
ResolverLineKind ClassifyResolverLine(std::string_view line);

std::string DomainLine(std::string_view domain);          // "domain " + domain
std::string NameServerLine(std::string_view address);     // "nameserver " + address

struct ResolverFile {
  std::vector<std::string> lines;  // every line of the file, in order
  // Values are what follows a line's first word and the blanks after it,
  // without the blanks at the line's end.
  // The value of the last domain line; none when the file has no domain line.
  std::optional<std::string> domain;
  // The values of the first kShownNameServers name-server lines, in file order.
  std::vector<std::string> nameServers;

  static ResolverFile FromLines(std::vector<std::string> lines);

  // The lines a save writes. The first domain line becomes "domain " + domain
  // and later domain lines are dropped; without a domain line the new one
  // goes first. The shown name-server lines give their places, in order, to
  // the non-empty entries of nameServers; an entry beyond those places goes
  // right after the last of them (after the domain line when the file had
  // none); a place left over loses its line. A line that differs from what
  // would be written only by blanks at its end stays byte for byte. Every other line, and every
  // name-server line after the first kShownNameServers, keeps its order.
  std::vector<std::string> SavedLines(
      std::string_view newDomain,
      const std::array<std::string, kShownNameServers>& newNameServers) const;
};

}  // namespace stackconf
