#pragma once
// The numbers of a dotted address as the stack's address parser reads them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace suite {

// One part of a dotted address: decimal, 0x hexadecimal or 0 octal (an
// octal part takes 8 and 9 too, at their decimal values). nullopt for an
// empty part, any other character, or a value that does not fit in 32 bits.
std::optional<uint32_t> ParseAddressNumber(std::string_view part);

}  // namespace suite
