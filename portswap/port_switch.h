#pragma once
// The port contention switch: every serial port registered under the ports
// class key whose contention handler is the virtual COM device "*vcd" is
// handed to "*vcdx" instead.
#include <string_view>

#include "platform/registry.h"

namespace portswap {

inline constexpr std::string_view kPortsClassKey = "System\\CurrentControlSet\\Services\\Class\\Ports";
inline constexpr std::string_view kContentionValue = "Contention";
inline constexpr std::string_view kVcdHandler = "*vcd";
inline constexpr std::string_view kVcdxHandler = "*vcdx";

// Subkey names and queried values are read into buffers of this size.
inline constexpr std::size_t kBufferSize = 256;

inline constexpr int kSwitched = 0;
inline constexpr int kNothingSwitched = -1;  // the exit status 255 on Linux

// True when the queried data (up to its NUL) is "*vcd", ASCII letters in any case.
bool IsVcdHandler(std::string_view data);

// Switches the ports in hklm; kSwitched as soon as one port was rewritten,
// kNothingSwitched otherwise. Ports that cannot be opened for writing, have no
// readable "Contention" value or fail to be written are left alone.
int SwitchPortContention(platform::Registry& hklm);

}  // namespace portswap
