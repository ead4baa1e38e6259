#include "suite/address_number.h"

#include "platform/ascii_chars.h"

namespace suite {
namespace {

struct NumberDigits {
  uint32_t base;
  std::string_view digits;
};

// The base a part's prefix names and the digits after it. "0" alone is a
// decimal zero; a leading 0 before other characters means octal.
NumberDigits SplitBase(std::string_view part) {
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X'))
    return {16, part.substr(2)};
  if (part.size() >= 2 && part[0] == '0') return {8, part.substr(1)};
  return {10, part};
}

int DigitValue(char c, uint32_t base) {
  if (base == 16) return platform::ascii::HexDigitValue(c);
  return platform::ascii::IsDigit(c) ? c - '0' : -1;
}

}  // namespace

std::optional<uint32_t> ParseAddressNumberWithin32Bits(std::string_view part) {
  if (part.empty()) return std::nullopt;
  const NumberDigits number = SplitBase(part);
  // Counted in 64 bits so that a value past 32 bits is seen.
  uint64_t value = 0;
  for (const char c : number.digits) {
    const int digit = DigitValue(c, number.base);
    if (digit < 0) return std::nullopt;
    value = value * number.base + static_cast<uint64_t>(digit);
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::optional<uint32_t> ParseAddressNumberWrapping(std::string_view part) {
  if (part.empty()) return std::nullopt;
  const NumberDigits number = SplitBase(part);
  if (number.digits.empty()) return std::nullopt;  // "0x"
  uint32_t value = 0;
  for (const char c : number.digits) {
    const int digit = DigitValue(c, number.base);
    if (digit < 0) return std::nullopt;
    value = value * number.base + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace suite
