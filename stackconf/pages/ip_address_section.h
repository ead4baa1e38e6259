#pragma once
// The stack's interface section of system.ini: the interface line
// (`ifconfig1`) and the default-route line (`route`), as the IP Address page
// reads and writes them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "stackconf/shell/interface_check.h"

namespace stackconf {

inline constexpr std::string_view kRouteKey = "route";
inline constexpr std::string_view kBootpKey = "BOOTPC";
// The metric a route line gets when system.ini had none.
inline constexpr std::string_view kDefaultRouteMetric = "3";
// The stack reads each value of the section into 128 bytes.
inline constexpr std::size_t kMaxSectionLine = 127;

struct InterfaceLine {
  std::string name;     // the first word
  std::string address;  // the next word; empty when missing
  std::string netmask;  // the word after the netmask keyword; empty when missing
};

// Words are separated by whitespace. The netmask keyword is recognised by its
// first letter only ("n" or "N"), and only when it follows the address after
// exactly one separator.
InterfaceLine ParseInterfaceLine(std::string_view value);

struct RouteLine {
  std::string gateway;  // the third word; empty when missing
  // Everything after the one character that ends the gateway, verbatim;
  // none when the gateway ends the value.
  std::optional<std::string> metric;
};

// The first two words are skipped without being looked at.
RouteLine ParseRouteLine(std::string_view value);

// name + " " + address, and " netmask " + netmask when netmask is not empty.
std::string BuildInterfaceLine(std::string_view name, std::string_view address,
                               std::string_view netmask);
// "add default " + gateway + " " + metric.
std::string BuildRouteLine(std::string_view gateway, std::string_view metric);

}  // namespace stackconf
