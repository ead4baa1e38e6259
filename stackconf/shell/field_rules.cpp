#include "stackconf/shell/field_rules.h"

#include <array>
#include <cstdint>
#include <vector>

#include "suite/address_number.h"

namespace stackconf {

std::optional<NameRule> BrokenHostNameRule(std::string_view text) {
  if (!text.empty() && text.front() == '.') return NameRule::kNoLeadingDot;
  if (text.find(' ') != std::string_view::npos) return NameRule::kNoBlanks;
  return std::nullopt;
}

std::optional<NameRule> BrokenDomainNameRule(std::string_view text) {
  if (text.find(' ') != std::string_view::npos) return NameRule::kNoBlanks;
  if (text.find('.') == std::string_view::npos) return NameRule::kHasDot;
  if (text.front() == '.') return NameRule::kNoLeadingDot;
  return std::nullopt;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool CheckIpAddress(std::string_view text) {
  // The whole text is checked, whatever its length: the longest dotted quad
  // has 15 characters, but hexadecimal or octal forms may be longer.
  if (text.find("..") != std::string_view::npos) return false;

  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    // Empty parts (a leading or trailing dot) add nothing.
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // A fifth part is refused, not ignored.
  if (parts.size() < 2 || parts.size() > 4) return false;

  std::array<uint32_t, 4> p{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto value = suite::ParseAddressNumberWithin32Bits(parts[i]);
    if (!value) return false;
    p[i] = *value;
  }
  if (p[0] > 255) return false;
  switch (parts.size()) {
    case 4:  // a.b.c.d
      return p[1] <= 255 && p[2] <= 255 && p[3] <= 255;
    case 3:  // a.b.c, c the low 16 bits
      return p[1] <= 255 && p[2] <= 0xFFFF;
    default:  // a.b, b the low 24 bits
      return p[1] <= 0xFFFFFF;
  }
}

}  // namespace stackconf
