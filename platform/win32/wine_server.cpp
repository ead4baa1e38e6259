// The Windows build edits the live registry through the Wine session (or
// Windows) it runs in: no server stands beside it.
#include "platform/wine_server.h"

namespace platform {

WineServerProbe ProbeWineServer(const std::string&) { return {}; }

MachineRegistryServer ProbeMachineRegistryServer() { return {}; }

}  // namespace platform
