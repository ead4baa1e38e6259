#pragma once
// Whether a Wine server runs for a Wine prefix. A running server holds the
// prefix's registry in memory and writes it back over system.reg when it
// ends, so a program that edits the file beside it loses its change.
//
// Wine keeps one server folder per prefix, named "server-<dev>-<inode>"
// from the prefix folder's device and inode numbers (lower-case hex), with
// the server's socket "socket" in it; the socket accepts a connection while
// the server runs. Where the folder lies depends on the build of Wine:
// - Debian's: $TMPDIR/<name>/ (/tmp when TMPDIR is unset, relative to the
//   prefix when TMPDIR is relative or empty), <name> being what the file
//   "wineserver" in the prefix holds (a fresh "wine-XXXXXX" per prefix);
// - Wine's own: /tmp/.wine-<uid>/.
// Both are looked at, and Debian's under both this process's TMPDIR and
// /tmp, so that a server started without TMPDIR is found too. A server
// started with another TMPDIR is found by its process instead: wineserver
// works in its server folder, or in the prefix while it reads or saves the
// registry.
#include <string>

namespace platform {

enum class WineServerState {
  kNotRunning,  // no server socket accepts a connection
  kRunning,     // a server's socket accepted one
  kUnknown,     // something needed to tell could not be read
};

struct WineServerProbe {
  WineServerState state = WineServerState::kNotRunning;
  std::string detail;  // for kUnknown: what could not be read, and why
};

// The prefix folder (an absolute host path). A prefix that does not exist
// has no server.
WineServerProbe ProbeWineServer(const std::string& prefixDirectory);

// The prefix whose system.reg OpenMachineRegistry edits, and the probe of
// its server. Windows build: the registry is the live one, reached through
// the session's own server, so there is nothing to probe (kNotRunning and
// no prefix); likewise on Linux when no prefix is known.
struct MachineRegistryServer {
  std::string prefix;
  WineServerProbe probe;
};
MachineRegistryServer ProbeMachineRegistryServer();

}  // namespace platform
