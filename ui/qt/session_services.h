#pragma once
// The session services of a real run (DESIGN.md): nothing here ever reboots
// the host. With Wine installed a restart restarts the prefix's session;
// otherwise the user is told what to restart by hand. Programs (.exe) start
// through Wine; help opens in Wine's help viewer.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/session.h"

namespace ui::qthost {

// host: where the session services show their messages (ownerless boxes).
std::unique_ptr<Session> MakePosixSession(Host& host);

// The caption of the session services' messages: the product name.
inline constexpr const char* kSessionCaption = "Orvalis";

// An executable found on PATH, or nullopt.
std::optional<std::string> FindOnPath(std::string_view name);

// The Wine prefix in use: $WINEPREFIX, else ~/.wine.
std::string WinePrefix();

// Starts argv[0] (searched on PATH) with argv, never through a shell, with
// the environment plus the NAME=VALUE overrides. wait: returns once it has
// ended. The result: 0 when it started (and, waited for, exited with 0),
// else an errno value, or -1 for a non-zero exit.
int SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& overrides,
                 bool wait);

}  // namespace ui::qthost
