#pragma once
// The numbers of a dotted address as the stack's address parser reads them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace suite {

// One part of a dotted address: decimal, 0x hexadecimal or 0 octal (an
// octal part takes 8 and 9 too, at their decimal values). Too many digits
// wrap around in 32 bits. nullopt for an empty part or any other character.
std::optional<uint32_t> ParseAddressNumber(std::string_view part);

}  // namespace suite
