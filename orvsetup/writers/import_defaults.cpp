#include "orvsetup/writers/import_defaults.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "orvsetup/writers/writer_steps.h"
#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "suite/remembered_directory.h"
#include "suite/word_scanner.h"

namespace orvsetup {
namespace {

// Paths are used as they are, never written back; they are read whole.
constexpr std::size_t kPathLimit = 4096;

// Writes into [Config] and remembers whether any write failed.
class AnswerWriter {
 public:
  void Store(std::string_view key, std::string_view value) {
    if (!StoreAnswer(key, value)) failed_ = true;
  }
  // A copy writes only a value that is there and not empty: an empty source
  // never erases an answer.
  void Copy(const std::optional<std::string>& value, std::string_view key) {
    if (value && !value->empty()) Store(key, *value);
  }
  void NoteFailure(bool ok) {
    if (!ok) failed_ = true;
  }
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// Step 7: the environment, then the VxD file, then what [Config] holds.
void ImportEnvironmentValue(std::string_view variable, std::string_view key,
                            std::string_view vxdFile, ValueReader& values, AnswerWriter& writer) {
  std::string value = values.Env(variable).value_or(std::string());
  if (value.empty() && !vxdFile.empty())
    value = values.Profile(kVxdSection, variable, vxdFile).value_or(std::string());
  if (value.empty()) {
    const auto current = values.Answer(key);
    // A stored value too long to use is left alone rather than erased.
    if (!current) return;
    value = *current;
  }
  writer.Store(key, value);  // written even when empty
}

}  // namespace

bool IsOwnStackName(std::string_view stack) {
  return platform::ascii::EqualNoCase(stack, kOwnStackName);
}

ImportResult ImportDefaults(PageCompleteFlags& flags, ValueReader& values, WarningSink& warnings) {
  ImportResult result;
  AnswerWriter writer;
  flags.SetAll(true);

  result.ownStack = IsOwnStackName(values.Answer(key::kStack).value_or(std::string()));

  for (const std::string_view answer : kAnswerKeys)
    writer.Copy(values.Profile(kSiteDefaultsSection, answer, kSiteDefaultsFile), answer);

  if (result.ownStack) {
    const std::string etcVariable = platform::GetEnv("ETC").value_or(std::string());
    const std::string vxdVariable = platform::GetEnv("NIVEX").value_or(std::string());
    if (ReadAnswerNumber(key::kDone, 0) != 0) {
      result.etcDirectory = etcVariable;
      result.vxdFile = vxdVariable;
    } else {
      result.etcDirectory = platform::GetProfileString(kAnswersSection, key::kEtc, etcVariable,
                                                       kAnswersFile, kPathLimit);
      result.vxdFile = platform::GetProfileString(kAnswersSection, key::kVxdFile, vxdVariable,
                                                  kAnswersFile, kPathLimit);
    }
    if (result.etcDirectory.empty()) {
      warnings.ShowWarning(kWarningCaption, kEtcNotSetMessage, {});
      result.endRequested = true;  // the import still runs to its end
    }
  }

  // A mail user id too long to use counts as absent.
  const std::string configUser = values.Answer(key::kMailUserId).value_or(std::string());
  const std::string mailUser =
      values.Profile("_MAIL", "userid", kMailSettingsFile, configUser).value_or(configUser);

  writer.Copy(values.Profile(mailUser, "fullname", kMailSettingsFile), key::kName);

  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEnvironmentAnswers = {{
      {"USER", key::kUserName},
      {"HOSTNAME", key::kHostName},
      {"TZ", key::kTimeZone},
  }};
  for (const auto& [variable, answer] : kEnvironmentAnswers)
    ImportEnvironmentValue(variable, answer, result.vxdFile, values, writer);

  const auto fromMailUser = [&](std::string_view mailKey, std::string_view answer) {
    writer.Copy(values.Profile(mailUser, mailKey, kMailSettingsFile), answer);
  };
  fromMailUser("pop_host", key::kMailHost);
  fromMailUser("pop_userid", key::kPopUser);
  fromMailUser("pop_password", key::kPopPassword);
  fromMailUser("mailaddr", key::kReplyTo);
  writer.Copy(values.Profile("_config", "mailaddr", kMailSettingsFile), key::kReplyTo);
  fromMailUser("nntp_host", key::kNewsHost);
  fromMailUser("nntp_userid", key::kNewsUser);
  fromMailUser("nntp_password", key::kNewsPassword);

  if (result.ownStack) {
    const std::string entry =
        values.Profile("Entries", "EntryName0", kDialerSettingsFile, mailUser).value_or(mailUser);
    writer.Copy(entry, key::kProvider);
    writer.Copy(values.Profile(entry, "PhoneNumber", kDialerSettingsFile), key::kProviderPhone);
    writer.Copy(values.Profile(entry, "UserID", kDialerSettingsFile), key::kProviderUser);
    writer.Copy(values.Profile(entry, "Password", kDialerSettingsFile), key::kProviderPassword);
    // Without an ETC directory the user has been told already; there is no
    // resolver file to look for.
    if (!result.etcDirectory.empty())
      writer.NoteFailure(ImportResolverFile(result.etcDirectory, values, warnings));
  }

  if (writer.Failed())
    warnings.ShowWarning(kWarningCaption, kAnswersNotSavedMessage, {std::string(kAnswersFile)});
  return result;
}

bool ImportResolverFile(std::string_view etcDirectory, ValueReader& values, WarningSink& warnings) {
  std::optional<std::vector<std::string>> lines;
  suite::RememberedDirectory remembered;
  const bool entered = platform::ChangeDirectory(etcDirectory) == 0;
  // A resolver file that cannot be read is passed over without a word.
  if (entered) lines = platform::ReadTextLines(kResolverFile);
  // Back where the import started, whether the change got there or not.
  RestoreDirectory(remembered, warnings);
  if (!entered) {
    warnings.ShowWarning(kWarningCaption, kEtcChangeFailedMessage, {std::string(etcDirectory)});
    return true;
  }
  if (!lines) return true;

  AnswerWriter writer;
  bool nameServerTaken = false;
  for (const std::string& line : *lines) {
    if (platform::ascii::StartsWithNoCase(line, "dom")) {
      // Every domain line writes, an empty value too; the last one wins.
      const auto domain = values.Checked(std::string(suite::ValueAfterFirstWord(line)),
                                         "The domain line of resolv.con");
      if (domain) writer.Store(key::kDomain, *domain);
    } else if (!nameServerTaken && platform::ascii::StartsWithNoCase(line, "nam")) {
      nameServerTaken = true;  // only the first name server counts
      const auto server = values.Checked(std::string(suite::ValueAfterFirstWord(line)),
                                         "The nameserver line of resolv.con");
      if (server) writer.Store(key::kNameServer, *server);
    }
  }
  return !writer.Failed();
}

}  // namespace orvsetup
