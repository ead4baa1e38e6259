#include "suite/address_number.h"

#include "platform/ascii_chars.h"

namespace suite {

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
  // Counted in 64 bits so that a value past 32 bits is seen, not wrapped
  // into a small number that would pass as an address.
  uint64_t value = 0;
  for (const char c : part) {
    const int digit = base == 16 ? platform::ascii::HexDigitValue(c)
                                 : (platform::ascii::IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<uint64_t>(digit);
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace suite
