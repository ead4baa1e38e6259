/*
 * Walks the subkeys of the ports class key, opens each for writing and replaces a matching handler
 * value. The outcome for each port goes into a report during the walk, while the return value only
 * tells whether at least one write succeeded.
 */
#include "portswap/port_switch.h"

#include <memory>
#include <string>

#include "platform/ascii_case.h"

namespace portswap {

// Text after the first NUL is ignored; without one, find gives npos and the whole string is
// compared. "*VCD" matches, "*vcdx" does not.
bool IsVcdHandler(std::string_view data) {
  return platform::ascii::EqualNoCase(data.substr(0, data.find('\0')), kVcdHandler);
}

int SwitchPortContention(platform::Registry& hklm, SwitchReport* report) {
  using platform::RegistryAccess;
  using platform::RegistryStatus;

  SwitchReport unused;
  // Lets the code below fill a record without null checks; the local one is thrown away.
  SwitchReport& record = report != nullptr ? *report : unused;
  record = SwitchReport{};
  int status = kNothingSwitched;

  std::unique_ptr<platform::RegistryKey> classKey;
  record.classKey = hklm.OpenKey(kPortsClassKey, RegistryAccess::kRead, classKey);
  if (record.classKey != RegistryStatus::kOk) return status;

  // Any result but kOk (normally "no more items") ends the enumeration.
  std::string subkeyName;
  for (std::size_t index = 0; classKey->EnumSubkey(index, kBufferSize, subkeyName) == RegistryStatus::kOk;
       ++index) {
    const std::string portPath = std::string(kPortsClassKey) + "\\" + subkeyName;
    PortRecord& port = record.ports.emplace_back();
    port.name = subkeyName;

    std::unique_ptr<platform::RegistryKey> portKey;
    port.open = hklm.OpenKey(portPath, RegistryAccess::kReadWrite, portKey);
    if (port.open != RegistryStatus::kOk) continue;

    // The value's type is not looked at: only its text counts.
    platform::RegistryValue contention;
    if (portKey->QueryValue(kContentionValue, kBufferSize, contention) == RegistryStatus::kOk &&
        IsVcdHandler(contention.data)) {
      // Taken before the write and in the spelling found, so the report keeps the old value.
      port.handler = contention.data.substr(0, contention.data.find('\0'));
      port.write = portKey->SetStringValue(kContentionValue, kVcdxHandler);
      // Never set back, so one success outweighs later failed writes.
      if (port.write == RegistryStatus::kOk) status = kSwitched;
    }
    portKey->Close();
  }

  classKey->Close();
  return status;
}

}  // namespace portswap
