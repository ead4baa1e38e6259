#include "platform/inet_address.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>

#include "platform/ascii_chars.h"

namespace platform {

// Windows has no inet_aton; ntdll's parser, when not strict, takes the same
// forms, and like it takes whatever follows a space after the address.
std::optional<uint32_t> ParseInetAddress(const std::string& text) {
  char* end = nullptr;  // the parser's declaration lacks the const
  in_addr address{};
  if (RtlIpv4StringToAddressA(text.c_str(), FALSE, &end, &address) != 0) return std::nullopt;
  if (*end != '\0' && !ascii::IsSpace(*end)) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace platform
