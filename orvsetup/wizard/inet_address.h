#pragma once
// The C library's dotted-address parser, kept apart so that the checks
// around it stay plain logic.
#include <cstdint>
#include <optional>
#include <string>

namespace orvsetup {

// inet_aton: the address in host byte order, or nullopt when refused.
std::optional<uint32_t> ParseInetAddress(const std::string& text);

}  // namespace orvsetup
