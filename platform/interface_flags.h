#pragma once
// The interface-flags request of the stack (SIOCGIFFLAGS on a datagram socket;
// Windows build: the adapter list, GetAdaptersAddresses, where only "up" is
// told: kInterfaceUp when the adapter's operational status is up).
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

constexpr uint16_t kInterfaceUp = 0x1;  // IFF_UP

// The kernel's flags of a network interface, or nullopt when the socket or
// the request fails (no such interface, a name longer than 15 characters).
// Windows: the adapter of that friendly name (under Wine the Linux
// interface's name), adapter name or description, case-blind; nullopt when
// there is none.
std::optional<uint16_t> QueryInterfaceFlags(std::string_view interfaceName);

}  // namespace platform
