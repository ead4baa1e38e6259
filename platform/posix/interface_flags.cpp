#include "platform/interface_flags.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform {

std::optional<uint16_t> QueryInterfaceFlags(std::string_view interfaceName) {
  // The kernel's names fit IFNAMSIZ with their NUL; a longer one would be cut
  // and could name another interface.
  if (interfaceName.empty() || interfaceName.size() >= IFNAMSIZ ||
      interfaceName.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  ifreq request{};
  std::memcpy(request.ifr_name, interfaceName.data(), interfaceName.size());
  const int result = ::ioctl(fd, SIOCGIFFLAGS, &request);
  ::close(fd);
  if (result != 0) return std::nullopt;
  return static_cast<uint16_t>(request.ifr_flags);
}

}  // namespace platform
