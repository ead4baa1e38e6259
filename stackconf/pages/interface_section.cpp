/*
 * Takes the interface and route values apart with a word scanner and builds such lines again. The
 * builders join with single blanks, so parts that are single words survive the round trip.
 */
#include "stackconf/pages/interface_section.h"

#include "suite/word_scanner.h"

namespace stackconf {
// Length alone decides: three characters count as missing, four as present.
bool IsSectionValuePresent(std::string_view value) { return value.size() > 3; }

InterfaceLine ParseInterfaceLine(std::string_view value) {
  InterfaceLine line;
  suite::WordScanner cursor(value);
  line.name = cursor.Word();
  cursor.SkipWhitespace();
  line.address = cursor.Word();
  if (cursor.AtEnd()) return line;
  cursor.SkipOne();
  // Only one separator was skipped, so after a second blank this sees that blank and netmask stays
  // empty.
  if (cursor.Peek() != 'n' && cursor.Peek() != 'N') return line;
  cursor.Word();  // the keyword itself
  cursor.SkipWhitespace();
  line.netmask = cursor.Word();
  return line;
}

RouteLine ParseRouteLine(std::string_view value) {
  RouteLine line;
  suite::WordScanner cursor(value);
  cursor.Word();
  cursor.SkipWhitespace();
  cursor.Word();
  cursor.SkipWhitespace();
  line.gateway = cursor.Word();
  if (!cursor.AtEnd()) {
    cursor.SkipOne();
    // Further blanks are kept: two of them before a 3 give the metric " 3".
    line.metric = std::string(cursor.Rest());
  }
  return line;
}

std::string BuildInterfaceLine(std::string_view name, std::string_view address,
                               std::string_view netmask) {
  std::string line(name);
  line += ' ';
  line += address;
  if (!netmask.empty()) {
    line += " netmask ";
    line += netmask;
  }
  return line;
}

std::string BuildRouteLine(std::string_view gateway, std::string_view metric) {
  std::string line = "add default ";
  line += gateway;
  line += ' ';
  line += metric;
  return line;
}

}  // namespace stackconf
