// HKEY_LOCAL_MACHINE of the Linux build: the prefix's system.reg.
#include <memory>
#include <string>

#include "platform/dos_paths.h"
#include "platform/registry.h"

namespace platform {

std::string MachineRegistryFilePath() {
  std::string prefix = WinePrefixDirectory();
  if (prefix.empty()) return {};
  // Wine refuses a relative prefix too.
  if (prefix.front() != '/') return {};
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return (prefix == "/" ? std::string() : prefix) + "/system.reg";
}

std::string MachineRegistryName() { return MachineRegistryFilePath(); }

std::unique_ptr<Registry> OpenMachineRegistry() { return OpenRegistryFile(MachineRegistryFilePath()); }

}  // namespace platform
