/*
 * Carries the stored setup answers into the settings files of the suite's programs.
 * RunConfiguration drives the helpers and passes them one ValueReader, so all take their answers
 * from the same source. Each settings file has its own SettingsWriter, asked for its failures once
 * after the last write, so a failed file does not stop the next. The steps after the FTP client
 * run only with the own stack.
 */
#include "orvsetup/writers/configuration_run.h"

#include <array>

#include "orvsetup/writers/mail_configuration.h"
#include "orvsetup/writers/name_resolution.h"
#include "orvsetup/writers/setup_answers.h"
#include "orvsetup/writers/startup_block.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/profile.h"

namespace orvsetup {
namespace {

// One section per network client of the suite, in the order they are written.
constexpr std::array<std::string_view, 5> kNetworkClients = {"OrvWho", "OrvEcho", "OrvHops",
                                                             "OrvQuery32", "OrvQuery"};

void WriteVxdEnvironment(const ImportResult& settings, ValueReader& values, WarningSink& warnings) {
  // The import sets this path only with the own stack, so otherwise nothing is written here.
  if (settings.vxdFile.empty()) return;
  SettingsWriter vxd(settings.vxdFile, values);
  vxd.Copy(key::kUserName, kVxdWriteSection, "USER");
  vxd.Copy(key::kHostName, kVxdWriteSection, "HOSTNAME");
  vxd.Copy(key::kTimeZone, kVxdWriteSection, "TZ");
  vxd.ReportFailure(warnings);
}

void WriteDialerSettings(ValueReader& values, WarningSink& warnings) {
  SettingsWriter dialer(kDialerSettingsFile, values);
  dialer.MarkPrivate();  // it holds the dial-up password
  const std::string entry = dialer.Copy(key::kProvider, "Entries", "EntryName0");
  // An entry without a name has no section to go to.
  const bool entrySection = platform::CanWriteProfileSection(entry);
  // With an empty provider answer, EntryName0 and DefaultName are still written, but every key
  // that needs the entry's own section is skipped.
  if (entrySection) {
    dialer.Copy(key::kProviderPhone, entry, "PhoneNumber");
    dialer.Copy(key::kProviderUser, entry, "UserID");
    if (dialer.Copy(key::kProviderPassword, entry, "Password").empty())
      dialer.SetNumber(entry, "SupplyPassword", 1);
  }
  dialer.Set("Settings", "DefaultName", entry);
  if (entrySection) {
    dialer.SetNumber(entry, "DefaultRoute", 1);
    dialer.SetNumber(entry, "RedialInterval", 3);
  }
  dialer.ReportFailure(warnings);
}

}  // namespace

VcdCheck RunConfiguration(const ImportResult& settings, ValueReader& values, WriterPort& port,
                          platform::Session& session) {
  // An answer over 79 characters comes back as nullopt and is used as empty.
  const std::string mailUserId = values.Answer(key::kUserName).value_or(std::string());
  WriteStartupBlock(values, port);
  WriteVxdEnvironment(settings, values, port);
  WriteMailConfiguration(mailUserId,
                         {settings.etcDirectory, settings.ownStack, values, port, session});

  SettingsWriter ftp(kFtpSettingsFile, values);
  ftp.Copy(key::kReplyTo, "_config_", "mailaddr");
  ftp.ReportFailure(port);
  if (!settings.ownStack) return VcdCheck::kDone;

  const HostNames names =
      DeriveHostNames(values.Answer(key::kHostName).value_or(std::string()),
                      values.Answer(key::kDomain).value_or(std::string()));
  WriteDialerSettings(values, port);
  // A nonzero Win95 answer skips the check altogether. When the check ends the wizard, the
  // startup, mail, FTP and dialer steps have already run; hosts, the resolver file and the sockets
  // settings are not reached.
  if (values.AnswerNumber(key::kWin95, 0) == 0 && CheckVcdLine(port) == VcdCheck::kEndWizard)
    return VcdCheck::kEndWizard;
  AppendHostsLine(settings.etcDirectory, kLoopbackAddress, names.full, names.shortName, port);
  WriteResolverFile(settings.etcDirectory, values, port);

  SettingsWriter sockets(kSocketsSettingsFile, values);
  // Each client has its own section, so the same name server is written five times.
  for (const std::string_view client : kNetworkClients)
    sockets.Copy(key::kNameServer, client, "nameserver");
  sockets.ReportFailure(port);
  return VcdCheck::kDone;
}

}  // namespace orvsetup
