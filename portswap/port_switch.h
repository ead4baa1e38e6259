#pragma once
// The port contention switch: every serial port registered under the ports
// class key whose contention handler is the virtual COM device "*vcd" is
// handed to "*vcdx" instead.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Linux build: a Wine server runs for the prefix (or whether one does cannot
// be told); nothing was read or written.
inline constexpr int kServerRunning = 3;

// True when the queried data (up to its NUL) is "*vcd", ASCII letters in any case.
bool IsVcdHandler(std::string_view data);

// What a run met, for telling the user afterwards.
struct PortRecord {
  std::string name;                    // the port key's name under the class key
  platform::RegistryStatus open{};     // opening it for writing
  std::string handler;                 // a "*vcd" handler found, as spelled (up to its NUL)
  std::optional<platform::RegistryStatus> write;  // when "*vcdx" was written, the result
};
struct SwitchReport {
  platform::RegistryStatus classKey{};  // opening the class key for reading
  std::vector<PortRecord> ports;        // every port enumerated, in order
};

// Switches the ports in hklm; kSwitched as soon as one port was rewritten,
// kNothingSwitched otherwise. Ports that cannot be opened for writing, have no
// readable "Contention" value or fail to be written are left alone. report,
// when given, is filled in as the run goes.
int SwitchPortContention(platform::Registry& hklm, SwitchReport* report = nullptr);

}  // namespace portswap
