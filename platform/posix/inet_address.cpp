/*
 * Parses IPv4 text into a host-order integer.
 */
#include "platform/inet_address.h"

#include <arpa/inet.h>

namespace platform {

std::optional<uint32_t> ParseInetAddress(const std::string& text) {
  in_addr address{};
  // inet_aton also accepts octal, hex and fewer than four parts.
  if (::inet_aton(text.c_str(), &address) == 0) return std::nullopt;
  return ntohl(address.s_addr);
}

}  // namespace platform
