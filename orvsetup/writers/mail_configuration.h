#pragma once
// The mail and news client's settings ("orvpost.ini"), its mail directory
// tree with the user list "users.sys", and, in the Windows 95 variant, the
// start of the installation program "inst95.exe".
#include <string>
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/writer_port.h"
#include "platform/session_interface.h"

namespace orvsetup {

inline constexpr std::string_view kUserListFile = "users.sys";
inline constexpr std::string_view kAdministrator = "root";
inline constexpr std::string_view kInstallProgram = "inst95.exe";

inline constexpr std::string_view kMailDriveMessage =
    "Unable to change to your %s drive, this might cause problems with your mail configuration.";
inline constexpr std::string_view kMailDirectoryMessage =
    "Unable to change to your mail directory (%s), this might cause problems with your mail "
    "configuration.";
inline constexpr std::string_view kNoMailDirectoryMessage =
    "No mail directory is set, so your mail directories were not made; this might cause "
    "problems with your mail configuration.";
inline constexpr std::string_view kMailUserIdRefusedMessage =
    "Your user name (%s) cannot name a mailbox directory, so neither the directory nor its line "
    "in users.sys was made; this might cause problems with your mail configuration.";
// A directory of the mail tree that could not be made, its whole path for "%s".
inline constexpr std::string_view kMailFolderNotMadeMessage =
    "Unable to make the directory %s, this might cause problems with your mail configuration.";
inline constexpr std::string_view kUserListNotWrittenMessage =
    "Unable to update %s, this might cause problems with your mail configuration.";
inline constexpr std::string_view kUserListMayBeChangedMessage =
    "Unable to update %s, and it may not be as it was; this might cause problems with your mail "
    "configuration.";
inline constexpr std::string_view kTempMissingFormat = "%s  %s  %s";
inline constexpr std::string_view kTempMissing1 =
    "Your TEMP environment variable is not set or the directory it refers to does not exist.";
inline constexpr std::string_view kTempMissing2 =
    "The TEMP variable should point to a directory that Windows can use to store temporary files.";
inline constexpr std::string_view kTempMissing3 =
    "Please exit Windows 95, set the TEMP variable in autoexec.bat and rerun the installation "
    "program.";
inline constexpr std::string_view kCurrentlyInMessage = "currently in =>%s<=";

struct MailContext {
  std::string_view etcDirectory;  // the mail directory when orvpost.ini names none
  bool ownStack = false;
  ValueReader& values;
  WriterPort& port;
  platform::Session& session;
};

// Whether a mail user id may name a directory inside the mail directory: not
// empty, no path separator or drive colon, not only dots.
bool IsMailboxName(std::string_view mailUserId);

// users.sys with a line for root and one for mailUserId (when not empty)
// added at its end when no line is that name's: one that begins with the
// name (letter case aside) followed by the line's end, a blank or a TAB.
// Every line already there is kept as it is.
std::string UserListWith(std::string_view bytes, std::string_view mailUserId);

// The directory steps in mailDirectory: "users" with the user's mailbox,
// "spool", and "cfg" with users.sys. Failures are told; the current drive
// and directory are left anywhere.
void UpdateMailTree(const std::string& mailDirectory, std::string_view mailUserId,
                    WarningSink& warnings);

// The text for a failed program start's launch result.
std::string_view ExecErrorText(int code);
// Shows that text in the port's owned warning box, with caption as title.
void ShowExecError(WriterPort& port, int code, std::string_view caption);

// false when the Windows 95 program start was not made or failed; the
// directory steps report their own failures.
bool WriteMailConfiguration(std::string_view mailUserId, const MailContext& context);

}  // namespace orvsetup
