#pragma once
// What portswap tells the user on standard error after a run: each port
// switched and the file written, or why nothing was switched.
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "platform/wine_server.h"
#include "portswap/port_switch.h"

namespace portswap {

// The lines (without line ends) for a run over the registry file at
// registryFile ("" when no prefix is known). When the class key could not be
// opened, hklm's root is opened to tell a missing or unreadable file from a
// missing key.
std::vector<std::string> DescribeSwitch(const SwitchReport& report, std::string_view registryFile,
                                        platform::Registry& hklm);

// The one line (without its line end) for a run stopped because a Wine
// server runs for the prefix, or whether one does could not be told: the
// prefix and the ways out.
std::string DescribeRunningServer(const platform::MachineRegistryServer& server);

}  // namespace portswap
