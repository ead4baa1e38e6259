#pragma once
// The stack's name resolution from the answers: a host line for the PC in
// "hosts" and a new "resolv.con", both in the ETC directory.
#include <string>
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/writer_port.h"

namespace orvsetup {

inline constexpr std::string_view kHostsFile = "hosts";
inline constexpr std::string_view kOldResolverFile = "resolv.old";
inline constexpr std::string_view kLoopbackAddress = "127.0.0.1";

inline constexpr std::string_view kEtcDriveMessage = "Unable to change to etc drive (%s)";
inline constexpr std::string_view kEtcDirectoryMessage = "Unable to change to etc directory (%s)";
inline constexpr std::string_view kHostsNotWrittenMessage =
    "Unable to add the line for this PC to %s; it was left as it was.";
inline constexpr std::string_view kHostsMayBeChangedMessage =
    "Unable to add the line for this PC to %s, and it may not be as it was.";
inline constexpr std::string_view kHostsNotSafeMessage =
    "The line for this PC was added to %s, but it may not be safe on disk yet.";
inline constexpr std::string_view kResolverDriveText = "Unable to change current drive";
inline constexpr std::string_view kResolverDirectoryText = "Unable to change current directory";
inline constexpr std::string_view kResolverOpenText = "Unable to open file";
inline constexpr std::string_view kResolverMayBeChangedText =
    "Unable to write the file, and it or resolv.old may not be as it was";

// The PC's names: hostName when it holds domain (an empty domain is in every
// name), short name up to its first dot; else hostName "." domain, and the
// short name is hostName.
struct HostNames {
  std::string full;
  std::string shortName;
};
HostNames DeriveHostNames(std::string_view hostName, std::string_view domain);

// Appends "address\tfullName\tshortName" to hosts in etcDirectory.
void AppendHostsLine(std::string_view etcDirectory, std::string_view address,
                     std::string_view fullName, std::string_view shortName, WriterPort& port);

// Puts "domain ..." and "nameserver ..." from [Config] Domain and DNS in place
// of resolv.con; the first earlier version stays as resolv.old, and
// resolv.con is never missing. false after a message.
bool WriteResolverFile(std::string_view etcDirectory, ValueReader& values, WriterPort& port);

}  // namespace orvsetup
