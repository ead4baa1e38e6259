#include "stackconf/shell/checks.h"

#include <array>
#include <string>
#include <vector>

#include "resources/stackconf_ids.h"

namespace stackconf {
namespace {

// The validation box: owned by the page dialog, console caption, OK, no icon.
void ShowValidationBox(ui::Host& host, ui::Dialog& dialog, int stringId) {
  host.MessageBox(&dialog, host.LoadString(stringId), host.LoadString(IDS_CAPTION), ui::mb::kOk);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<uint32_t> HexDigitValue(char c) {
  if (IsDigit(c)) return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

}  // namespace

bool CheckHostName(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  if (!text.empty() && text.front() == '.') {
    ShowValidationBox(host, dialog, IDS_HOST_NAME_DOT);
    return false;
  }
  // Only the blank itself is refused here; a tab passes.
  if (text.find(' ') != std::string_view::npos) {
    ShowValidationBox(host, dialog, IDS_HOST_NAME_SPACES);
    return false;
  }
  return true;
}

bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  if (text.find(' ') != std::string_view::npos) {
    ShowValidationBox(host, dialog, IDS_DOMAIN_SPACES);
    return false;
  }
  if (text.find('.') == std::string_view::npos) {
    ShowValidationBox(host, dialog, IDS_DOMAIN_NO_DOT);
    return false;
  }
  if (text.front() == '.') {
    ShowValidationBox(host, dialog, IDS_DOMAIN_DOT);
    return false;
  }
  return true;
}

std::optional<uint32_t> ParseAddressNumber(std::string_view part) {
  if (part.empty()) return std::nullopt;
  uint32_t base = 10;
  if (part.front() == '0') {
    if (part.size() >= 2 && (part[1] == 'x' || part[1] == 'X')) {
      base = 16;
      part.remove_prefix(2);
    } else {
      // "0" alone is zero; a leading 0 before other characters means octal.
      base = 8;
      part.remove_prefix(1);
    }
  }
  // Unsigned 32-bit arithmetic: too many digits wrap around, as in the
  // stack's own address parser.
  uint32_t value = 0;
  for (const char c : part) {
    if (IsDigit(c)) {
      // Octal takes 8 and 9 as well, with their decimal values.
      value = value * base + static_cast<uint32_t>(c - '0');
    } else if (base == 16) {
      const auto digit = HexDigitValue(c);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    } else {
      return std::nullopt;
    }
  }
  return value;
}

bool CheckIpAddress(std::string_view text) {
  // The whole text is checked, whatever its length: the longest dotted quad
  // has 15 characters, but hexadecimal or octal forms may be longer.
  if (text.find("..") != std::string_view::npos) return false;

  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size() && parts.size() < 4) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    // Empty parts (a leading or trailing dot) add nothing.
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2) return false;

  std::array<uint32_t, 4> p{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto value = ParseAddressNumber(parts[i]);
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
