#include "orvsetup/writers/mail_configuration.h"

#include <array>
#include <utility>

#include "orvsetup/writers/import_defaults.h"
#include "orvsetup/writers/name_resolution.h"
#include "orvsetup/writers/setup_answers.h"
#include "orvsetup/writers/text_lines.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "suite/remembered_directory.h"

namespace orvsetup {
namespace {

namespace ascii = platform::ascii;

// A launch result at or above this is a started program.
constexpr int kFirstStartedResult = 32;

constexpr std::array<std::pair<int, std::string_view>, 16> kExecErrors = {{
    {0, "Program too large to fit in memory."},
    {2, "Program not found."},
    {3, "Path not found."},
    {5, "Protection error."},
    {6, "Library error (6)."},
    {8, "Insufficient memory."},
    {10, "Windows version incorrect."},
    {11, "Executable invalid."},
    {12, "Not a Windows program."},
    {13, "Its a Dos 4.0 program."},
    {14, "Unknown executable format."},
    {15, "Can't load a real mode program."},
    {16, "Can't run second instance."},
    {19, "File is compressed."},
    {20, "DLL is invalid."},
    {21, "Program needs Win32s."},
}};

// The user's own section's answers, in the order they are written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kUserKeys = {{
    {key::kName, "fullname"},
    {key::kMailHost, "pop_host"},
    {key::kPopUser, "pop_userid"},
    {key::kPopPassword, "pop_password"},
    {key::kReplyTo, "mailaddr"},
    {key::kNewsHost, "nntp_host"},
    {key::kNewsUser, "nntp_userid"},
    {key::kNewsPassword, "nntp_password"},
}};

// A line is a user's when it begins with the name, in any case, and the
// name ends there: at the line's end or at a blank or TAB ("jqpx" is not
// "jqp"'s line).
bool IsLineOf(std::string_view line, std::string_view name) {
  if (!ascii::StartsWithNoCase(line, name)) return false;
  return line.size() == name.size() || line[name.size()] == ' ' || line[name.size()] == '\t';
}

bool HasLineOf(const std::vector<TextLine>& lines, std::string_view name) {
  for (const TextLine& line : lines)
    if (IsLineOf(line.text, name)) return true;
  return false;
}

// Makes a directory of the mail tree, name relative to the mail directory
// (which is current); one that exists already is what is wanted.
void MakeMailFolder(const std::string& mailDirectory, const std::string& name,
                    WarningSink& warnings) {
  if (platform::MakeDirectory(name) || platform::DirectoryExists(name)) return;
  std::string whole = mailDirectory;
  if (whole.back() != '\\' && whole.back() != '/') whole += '\\';
  warnings.ShowWarning(kWarningCaption, kMailFolderNotMadeMessage, {whole + name});
}

// Every profile key, before any directory work; returns the mail directory.
std::string WriteMailSettings(std::string_view mailUserId, const MailContext& context) {
  ValueReader& values = context.values;
  SettingsWriter post(kMailSettingsFile, values);
  post.MarkPrivate();  // it holds the mail and news passwords
  post.Set("_MAIL", "userid", mailUserId);
  std::string mailDirectory =
      values.Profile("_GLOBAL", "maildir", kMailSettingsFile, context.etcDirectory)
          .value_or(std::string());
  const std::string hostName = values.Answer(key::kHostName).value_or(std::string());
  const std::string domain = values.Answer(key::kDomain).value_or(std::string());
  post.Set("_GLOBAL", "hostname", DeriveHostNames(hostName, domain).full);
  post.Copy(key::kTimeZone, "_GLOBAL", "TZ");
  post.Copy(key::kMailHost, "_smtp", "gate");
  post.Copy(key::kDefaultMailHost, "_smtp", "gate");
  // The user's section is named by the id; a name no section line can hold
  // gets none.
  const bool userSection = platform::CanWriteProfileSection(mailUserId);
  if (userSection)
    for (const auto& [answer, userKey] : kUserKeys) post.Copy(answer, mailUserId, userKey);
  post.Set("_ALIASES", "postmaster", kAdministrator);
  post.Set("root", "FULLNAME", "Workstation Administrator");
  post.Set("root", "mailaddr", kAdministrator);
  if (userSection) {
    post.SetNumber(mailUserId, "POP_CHECK", 1);
    post.SetNumber(mailUserId, "POP_DELETE", 1);
  }
  post.SetNumber("_GLOBAL", "STARTSMTP", 1);
  post.SetNumber("_GLOBAL", "KILLSMTP", 1);
  post.SetNumber("_NEWS", "CONNECT", 1);
  post.SetNumber("_SMTP", "DIRECT", 0);
  if (context.ownStack) post.Copy(key::kNameServer, "_SMTP", "NAMESERVER");
  post.ReportFailure(context.port);
  return mailDirectory;
}

// The Windows 95 variant's program start; false after a message.
bool StartInstallProgram(const suite::RememberedDirectory& remembered,
                         const MailContext& context) {
  std::string command;
  if (ReadDebugNumber(key::kTempInst95) != 0) {
    const auto temp = platform::GetEnv("TEMP");
    if (!temp || temp->empty() || !platform::DirectoryExists(*temp)) {
      context.port.ShowWarning(
          kWarningCaption, kTempMissingFormat,
          {std::string(kTempMissing1), std::string(kTempMissing2), std::string(kTempMissing3)});
      return false;
    }
    command = *temp;
    if (command.back() != '/' && command.back() != '\\') command += '\\';
  }
  if (ReadDebugNumber(key::kInst95) != 0)
    context.port.ShowWarning(kWarningCaption, kCurrentlyInMessage, {remembered.Path()});
  command += kInstallProgram;
  // A blank in the TEMP directory would otherwise end the program's name there.
  const bool quote = command.find_first_of(" \t") != std::string::npos;
  const int result = context.session.StartProgram(quote ? "\"" + command + "\"" : command,
                                                  platform::ShowCommand::kMinimizedNoActivate);
  if (result < kFirstStartedResult) {
    ShowExecError(context.port, result, command);
    return false;
  }
  return true;
}

}  // namespace

bool IsMailboxName(std::string_view mailUserId) {
  if (mailUserId.empty()) return false;
  if (mailUserId.find_first_of("\\/:") != std::string_view::npos) return false;
  return mailUserId.find_first_not_of('.') != std::string_view::npos;
}

std::vector<std::string_view> MissingUsers(std::string_view bytes, std::string_view mailUserId) {
  const std::vector<TextLine> lines = SplitLines(bytes);
  std::vector<std::string_view> missing;
  if (!HasLineOf(lines, kAdministrator)) missing.push_back(kAdministrator);
  if (!mailUserId.empty() && !HasLineOf(lines, mailUserId)) missing.push_back(mailUserId);
  return missing;
}

std::string UserListWith(std::string_view bytes, std::string_view mailUserId) {
  const std::vector<std::string_view> missing = MissingUsers(bytes, mailUserId);
  if (missing.empty()) return std::string(bytes);
  std::vector<TextLine> lines = SplitLines(bytes);
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = kLineEnd;
  for (const std::string_view name : missing)
    lines.push_back({std::string(name), std::string(kLineEnd)});
  return JoinLines(lines);
}

std::string_view ExecErrorText(int code) {
  for (const auto& [known, text] : kExecErrors)
    if (known == code) return text;
  return "Unknown error.";
}

void ShowExecError(WriterPort& port, int code, std::string_view caption) {
  port.ShowOwnedWarning(caption, ExecErrorText(code));
}

void UpdateMailTree(const std::string& mailDirectory, std::string_view mailUserId,
                    WarningSink& warnings) {
  if (mailDirectory.empty()) {
    warnings.ShowWarning(kWarningCaption, kNoMailDirectoryMessage, {});
    return;
  }
  if (mailDirectory.size() >= 2 && mailDirectory[1] == ':' &&
      !MakeDriveOfPathCurrent(mailDirectory)) {
    warnings.ShowWarning(kWarningCaption, kMailDriveMessage,
                         {std::string(1, ascii::ToLower(mailDirectory[0]))});
    return;
  }
  // A directory without a drive letter would depend on whatever is current.
  if (mailDirectory.size() < 2 || mailDirectory[1] != ':' ||
      platform::ChangeDirectory(mailDirectory) != 0) {
    warnings.ShowWarning(kWarningCaption, kMailDirectoryMessage, {mailDirectory});
    return;
  }
  // Each directory that cannot be made is told, and the rest of the tree is
  // still made; the mailbox needs "users", whose failure was told already.
  for (const char* name : {"users", "spool", "cfg"}) MakeMailFolder(mailDirectory, name, warnings);
  const bool mailbox = IsMailboxName(mailUserId);
  if (mailbox) {
    if (platform::DirectoryExists("users"))
      MakeMailFolder(mailDirectory, "users\\" + std::string(mailUserId), warnings);
  } else if (!mailUserId.empty()) {
    warnings.ShowWarning(kWarningCaption, kMailUserIdRefusedMessage, {std::string(mailUserId)});
  }
  if (!platform::SetCurrentDirectory("cfg")) {
    warnings.ShowWarning(kWarningCaption, kMailDirectoryMessage, {mailDirectory});
    return;
  }
  // Lines are only ever appended, each in one whole-file step; a file that
  // exists but cannot be read is left alone.
  const auto bytes = platform::ReadFileBytes(kUserListFile);
  if (!bytes && platform::FileExists(kUserListFile)) {
    warnings.ShowWarning(kWarningCaption, kUserListNotWrittenMessage, {std::string(kUserListFile)});
    return;
  }
  for (const std::string_view name :
       MissingUsers(bytes.value_or(std::string()), mailbox ? mailUserId : std::string_view())) {
    if (!platform::AppendTextLine(kUserListFile, name)) {
      warnings.ShowWarning(kWarningCaption,
                           platform::LastWriteMayHaveChangedOld() ? kUserListMayBeChangedMessage
                                                                  : kUserListNotWrittenMessage,
                           {std::string(kUserListFile)});
      return;
    }
  }
}

bool WriteMailConfiguration(std::string_view mailUserId, const MailContext& context) {
  const std::string mailDirectory = WriteMailSettings(mailUserId, context);
  suite::RememberedDirectory remembered;
  UpdateMailTree(mailDirectory, mailUserId, context.port);
  // The installation program is looked for in the current directory first.
  RestoreDirectory(remembered, context.port);
  if (ReadAnswerNumber(key::kWin95, 0) == 0) return true;
  return StartInstallProgram(remembered, context);
}

}  // namespace orvsetup
