/*
 * Converts the two section values to parts and back by word position, with no state between calls.
 * The page parses on load and builds on save, passing the loaded name through.
 */
#include "stackconf/pages/ip_address_section.h"

#include "suite/word_scanner.h"

namespace stackconf {

InterfaceLine ParseInterfaceLine(std::string_view value) {
  InterfaceLine line;
  suite::WordScanner cursor(value);
  line.name = cursor.Word();
  line.address = cursor.NextWord();
  if (cursor.AtEnd()) return line;
  cursor.SkipOne();
  if (cursor.Peek() != 'n' && cursor.Peek() != 'N') return line;
  cursor.Word();  // the keyword itself
  line.netmask = cursor.NextWord();
  return line;
}

RouteLine ParseRouteLine(std::string_view value) {
  RouteLine line;
  suite::WordScanner cursor(value);
  cursor.Word();
  cursor.NextWord();
  line.gateway = cursor.NextWord();
  // A value ending at the gateway leaves metric unset, and the page keeps the one it had; a single
  // blank after the gateway gives an empty metric instead.
  if (!cursor.AtEnd()) {
    cursor.SkipOne();
    line.metric = std::string(cursor.Rest());
  }
  return line;
}

std::string BuildInterfaceLine(std::string_view name, std::string_view address,
                               std::string_view netmask) {
  std::string line(name);
  line += ' ';
  line += address;
  // Without a netmask the keyword goes too, so the line ends at the address.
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
