#include "orvsetup/wizard/inet_address.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>

#include <cctype>
#else
#include <arpa/inet.h>
#endif

namespace orvsetup {

#ifdef _WIN32

// Windows has no inet_aton; ntdll's parser, when not strict, takes the same
// forms (a, a.b, a.b.c, a.b.c.d; decimal, octal or hex parts).
std::optional<uint32_t> ParseInetAddress(const std::string& text) {
  char* end = nullptr;  // the parser's declaration lacks the const
  in_addr address{};
  if (RtlIpv4StringToAddressA(text.c_str(), FALSE, &end, &address) != 0) return std::nullopt;
  // inet_aton takes whatever follows a blank after the address.
  if (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

#else

std::optional<uint32_t> ParseInetAddress(const std::string& text) {
  in_addr address{};
  if (::inet_aton(text.c_str(), &address) == 0) return std::nullopt;
  return ntohl(address.s_addr);
}

#endif

}  // namespace orvsetup
