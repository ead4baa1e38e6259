// HKEY_LOCAL_MACHINE of the Windows build: the live registry through the
// ANSI registry calls. Their results are Windows error codes already, so
// they are handed on as they are.
#include "platform/win32/windows_api.h"

#include <memory>
#include <string>

#include "platform/registry.h"

namespace platform {
namespace {

// Windows' LONG is signed; going through uint32_t first keeps a code with its high bit set from
// being sign-extended.
RegistryStatus StatusOf(LONG code) { return static_cast<RegistryStatus>(static_cast<std::uint32_t>(code)); }

// Owns one open HKEY, closed exactly once by Close or the destructor; a copy would close the same
// handle twice, hence no copying. Once closed, the other calls answer kInvalidHandle without
// reaching Windows.
class LiveKey final : public RegistryKey {
 public:
  explicit LiveKey(HKEY key) : key_(key) {}
  ~LiveKey() override { Close(); }
  LiveKey(const LiveKey&) = delete;
  LiveKey& operator=(const LiveKey&) = delete;

  // Callers count index up from 0 until the status is no longer success. bufferSize must leave
  // room for the NUL, though the length returned leaves it out: "abc" needs 4 and comes back as 3
  // characters. On failure name is untouched.
  RegistryStatus EnumSubkey(std::size_t index, std::size_t bufferSize, std::string& name) override {
    if (key_ == nullptr) return RegistryStatus::kInvalidHandle;
    std::string buffer(bufferSize, '\0');
    DWORD length = static_cast<DWORD>(bufferSize);
    const LONG result = RegEnumKeyExA(key_, static_cast<DWORD>(index), buffer.data(), &length, nullptr,
                                      nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) name.assign(buffer.data(), length);
    return StatusOf(result);
  }

  RegistryStatus QueryValue(std::string_view valueName, std::size_t bufferSize, RegistryValue& value,
                            std::size_t* neededSize) override {
    if (key_ == nullptr) return RegistryStatus::kInvalidHandle;
    const std::string name(valueName);
    std::string buffer(bufferSize, '\0');
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(bufferSize);
    const LONG result = RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(buffer.data()), &size);
    // Windows has put the value's full size in bytes here, so a caller can retry with a buffer
    // that large; on any other result neededSize is not written.
    if (result == ERROR_MORE_DATA && neededSize != nullptr) *neededSize = size;
    if (result == ERROR_SUCCESS) {
      value.type = type;
      // Copied by byte count, so binary data and a string's stored NUL survive: "abc" written by
      // SetStringValue reads back as 4 bytes.
      value.data.assign(buffer.data(), size);
    }
    return StatusOf(result);
  }

  RegistryStatus SetStringValue(std::string_view valueName, std::string_view text) override {
    if (key_ == nullptr) return RegistryStatus::kInvalidHandle;
    const std::string name(valueName);
    const std::string data(text);  // with its NUL, as REG_SZ data is kept
    return StatusOf(RegSetValueExA(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                   static_cast<DWORD>(data.size() + 1)));
  }

  // May be called repeatedly: the null handle marks the key as closed.
  void Close() override {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_;
};

class LiveRegistry final : public Registry {
 public:
  RegistryStatus OpenKey(std::string_view path, RegistryAccess access, std::unique_ptr<RegistryKey>& key) override {
    const std::string name(path);
    // Write access includes reading, so the same key can still be queried and enumerated.
    const REGSAM rights = access == RegistryAccess::kRead ? KEY_READ : KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, rights, &opened);
    // On failure, such as a missing key, the caller's pointer keeps what it held; nothing is
    // created.
    if (result == ERROR_SUCCESS) key = std::make_unique<LiveKey>(opened);
    return StatusOf(result);
  }
};

}  // namespace

std::string MachineRegistryName() { return "the registry"; }

std::unique_ptr<Registry> OpenMachineRegistry() { return std::make_unique<LiveRegistry>(); }

}  // namespace platform
