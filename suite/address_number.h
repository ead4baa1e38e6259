#pragma once
// The numbers of a dotted address. Both readers take a part in decimal, 0x
// hexadecimal or 0-led octal (an octal part takes 8 and 9 too, at their
// decimal values), and refuse an empty part or any other character; they
// differ in what a long part and a bare "0x" give.
#include <cstdint>
#include <optional>
#include <string_view>

namespace suite {

// The console's reading: a bare "0x" is zero, and a value that does not fit
// in 32 bits is refused rather than wrapped into a small number that would
// pass as an address.
std::optional<uint32_t> ParseAddressNumberWithin32Bits(std::string_view part);

// The setup wizard's reading, in unsigned 32-bit arithmetic: too many digits
// wrap, and "0x" needs a digit after it.
std::optional<uint32_t> ParseAddressNumberWrapping(std::string_view part);

}  // namespace suite
