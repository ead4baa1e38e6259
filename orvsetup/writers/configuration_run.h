#pragma once
// Finish's writes, in their fixed order: the startup file, the VxD
// configuration file, the mail client, the FTP client and, with the suite's
// own stack, the dialer, system.ini, hosts, resolv.con and the sockets
// settings of the network clients.
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/import_defaults.h"
#include "orvsetup/writers/vcd_check.h"
#include "orvsetup/writers/writer_port.h"
#include "platform/session_interface.h"

namespace orvsetup {

inline constexpr std::string_view kFtpSettingsFile = "orvxfer.ini";
inline constexpr std::string_view kSocketsSettingsFile = "winsock.ini";
inline constexpr std::string_view kVxdWriteSection = "Environment";

// Every step runs whatever the ones before it did, and reports its own
// failures; only a system.ini that cannot be read stops the run (kEndWizard:
// the wizard ends at once with status 0). One that cannot be replaced is
// told, stays as it was, and the run goes on.
VcdCheck RunConfiguration(const ImportResult& settings, ValueReader& values, WriterPort& port,
                          platform::Session& session);

}  // namespace orvsetup
