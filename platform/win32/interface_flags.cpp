// Interface flags in the Windows build: the adapter list of the IP helper
// (GetAdaptersAddresses). An adapter is found by its friendly name (what
// the network settings show; under Wine the Linux interface's name), its
// adapter name or its description, compared without regard to case.
#include <winsock2.h>
#include <iphlpapi.h>
#include "platform/win32/windows_api.h"

#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/interface_flags.h"

namespace platform {
namespace {

std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

bool Names(const IP_ADAPTER_ADDRESSES& adapter, std::string_view name) {
  return ascii::EqualNoCase(Narrow(adapter.FriendlyName), name) ||
         (adapter.AdapterName != nullptr && ascii::EqualNoCase(adapter.AdapterName, name)) ||
         ascii::EqualNoCase(Narrow(adapter.Description), name);
}

}  // namespace

std::optional<uint16_t> QueryInterfaceFlags(std::string_view interfaceName) {
  if (interfaceName.empty() || interfaceName.find('\0') != std::string_view::npos) return std::nullopt;
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                  nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result != NO_ERROR) return std::nullopt;
  for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    if (Names(*adapter, interfaceName)) {
      return adapter->OperStatus == IfOperStatusUp ? kInterfaceUp : uint16_t{0};
    }
  }
  return std::nullopt;
}

}  // namespace platform
