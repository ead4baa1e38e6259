#include "portswap/port_switch.h"

#include <memory>
#include <string>

#include "platform/ascii_case.h"

namespace portswap {

bool IsVcdHandler(std::string_view data) {
  return platform::ascii::EqualNoCase(data.substr(0, data.find('\0')), kVcdHandler);
}

int SwitchPortContention(platform::Registry& hklm) {
  using platform::RegistryAccess;
  using platform::RegistryStatus;

  int status = kNothingSwitched;

  std::unique_ptr<platform::RegistryKey> classKey;
  if (hklm.OpenKey(kPortsClassKey, RegistryAccess::kRead, classKey) != RegistryStatus::kOk) return status;

  // Any result but kOk (normally "no more items") ends the enumeration.
  std::string subkeyName;
  for (std::size_t index = 0; classKey->EnumSubkey(index, kBufferSize, subkeyName) == RegistryStatus::kOk;
       ++index) {
    const std::string portPath = std::string(kPortsClassKey) + "\\" + subkeyName;

    std::unique_ptr<platform::RegistryKey> portKey;
    if (hklm.OpenKey(portPath, RegistryAccess::kReadWrite, portKey) != RegistryStatus::kOk) continue;

    // The value's type is not looked at: only its text counts.
    platform::RegistryValue contention;
    if (portKey->QueryValue(kContentionValue, kBufferSize, contention) == RegistryStatus::kOk &&
        IsVcdHandler(contention.data) &&
        portKey->SetStringValue(kContentionValue, kVcdxHandler) == RegistryStatus::kOk) {
      status = kSwitched;
    }
    portKey->Close();
  }

  classKey->Close();
  return status;
}

}  // namespace portswap
