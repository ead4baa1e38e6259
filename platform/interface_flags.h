#pragma once
// The interface-flags request of the stack (SIOCGIFFLAGS on a datagram socket).
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

constexpr uint16_t kInterfaceUp = 0x1;  // IFF_UP

// The kernel's flags of a network interface, or nullopt when the socket or
// the request fails (no such interface, a name longer than 15 characters).
std::optional<uint16_t> QueryInterfaceFlags(std::string_view interfaceName);

}  // namespace platform
