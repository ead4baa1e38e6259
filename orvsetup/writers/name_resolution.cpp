/*
 * Puts the PC's names and the stored answers into the stack's two name files in the ETC directory.
 * Both writers remember the current directory, move to the ETC drive and then its directory, write
 * by bare file name and go back. Failures are told through the port, and only the resolver writer
 * also returns them. Deriving the names touches no files, so the mail settings use it too.
 */
#include "orvsetup/writers/name_resolution.h"

#include "orvsetup/writers/import_defaults.h"
#include "orvsetup/writers/setup_answers.h"
#include "orvsetup/writers/startup_block.h"
#include "orvsetup/writers/text_lines.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/dos_paths.h"
#include "platform/file_copies.h"
#include "platform/text_file.h"
#include "suite/remembered_directory.h"

namespace orvsetup {

HostNames DeriveHostNames(std::string_view hostName, std::string_view domain) {
  // With domain "example.com", "jqp.example.com" is already full and its short name is "jqp"; a
  // bare "jqp" falls through and becomes "jqp.example.com".
  if (hostName.find(domain) != std::string_view::npos)
    return {std::string(hostName), std::string(hostName.substr(0, hostName.find('.')))};
  return {std::string(hostName) + "." + std::string(domain), std::string(hostName)};
}

void AppendHostsLine(std::string_view etcDirectory, std::string_view address,
                     std::string_view fullName, std::string_view shortName, WriterPort& port) {
  // Taken before the drive changes, since the restore goes back to what it holds.
  suite::RememberedDirectory remembered;
  const std::string etc(etcDirectory);
  if (!MakeDriveOfPathCurrent(etc)) {
    port.ShowWarning(kWarningCaption, kEtcDriveMessage, {etc});
    return;
  }
  if (platform::ChangeDirectory(etc) != 0) {
    port.ShowWarning(kWarningCaption, kEtcDirectoryMessage, {etc});
    RestoreDirectory(remembered, port);  // the drive has changed
    return;
  }
  const std::string line =
      std::string(address) + "\t" + std::string(fullName) + "\t" + std::string(shortName);
  if (!platform::AppendTextLine(kHostsFile, line)) {
    // The not-yet-on-disk case is asked first because the line was added there; the other two
    // texts say it was not.
    port.ShowWarning(kWarningCaption,
                     platform::LastWriteMayNotBeOnDisk()      ? kHostsNotSafeMessage
                     : platform::LastWriteMayHaveChangedOld() ? kHostsMayBeChangedMessage
                                                              : kHostsNotWrittenMessage,
                     {std::string(kHostsFile)});
  }
  RestoreDirectory(remembered, port);
}

bool WriteResolverFile(std::string_view etcDirectory, ValueReader& values, WriterPort& port) {
  suite::RememberedDirectory remembered;
  const std::string etc(etcDirectory);
  if (!MakeDriveOfPathCurrent(etc)) {
    port.ShowMessage(etc, kResolverDriveText);
    return false;
  }
  if (platform::ChangeDirectory(etc) != 0) {
    port.ShowMessage(etc, kResolverDirectoryText);
    RestoreDirectory(remembered, port);  // the drive has changed
    return false;
  }
  // A missing answer counts as empty, so both lines are written even when nothing follows the
  // keyword.
  const std::string bytes =
      "domain " + values.Answer(key::kDomain).value_or(std::string()) + std::string(kLineEnd) +
      "nameserver " + values.Answer(key::kNameServer).value_or(std::string()) +
      std::string(kLineEnd);
  // The new file takes the place of the old one in one step, so resolv.con is
  // never missing; a resolv.old from an earlier run keeps its version.
  const bool written = platform::ReplaceFileKeepingOld(kResolverFile, kOldResolverFile, bytes);
  if (!written) {
    port.ShowMessage(kResolverFile,
                     platform::LastWriteMayHaveChangedOld() ? kResolverMayBeChangedText : kResolverOpenText);
  }
  // A failed return to the old directory leaves the result alone, which tells only how the
  // replacement went.
  RestoreDirectory(remembered, port);
  return written;
}

}  // namespace orvsetup
