// portswap: switches the contention handler of the registry's serial ports
// from "*vcd" to "*vcdx". No arguments, no output; the exit status tells
// whether a port was switched (0) or not (-1, seen as 255 on Linux).
#include "platform/registry.h"
#include "portswap/port_switch.h"

int main() {
  const std::unique_ptr<platform::Registry> hklm = platform::OpenMachineRegistry();
  return portswap::SwitchPortContention(*hklm);
}
