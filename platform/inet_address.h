#pragma once
// The C library's dotted-address parser (inet_aton): a, a.b, a.b.c or
// a.b.c.d, each part decimal, octal or hex; whatever follows a blank after
// the address is ignored.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The address in host byte order, or nullopt when refused.
std::optional<uint32_t> ParseInetAddress(const std::string& text);

}  // namespace platform
