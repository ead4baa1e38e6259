#pragma once
// The block of "set" lines for USER, HOSTNAME and TZ in the DOS startup file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/writer_steps.h"

namespace orvsetup {

inline constexpr std::string_view kDefaultStartupFile = "c:\\autoexec.bat";
inline constexpr std::string_view kBlockMarker = "rem ---ORVALS---";

inline constexpr std::string_view kStartupDriveMessage = "Unable to change to drive (%s)";
inline constexpr std::string_view kStartupBackupFailedMessage =
    "Unable to make a backup copy of %s, so it was left as it was.";
inline constexpr std::string_view kStartupNotWrittenMessage =
    "Unable to write %s; it was left as it was (its backup copy is %s).";
inline constexpr std::string_view kStartupMayBeChangedMessage =
    "Unable to write %s, and it may not be as it was (its backup copy is %s).";
inline constexpr std::string_view kStartupNotSafeMessage =
    "%s was written, but it may not be safe on disk yet (its backup copy is %s).";
// A value the command interpreter would take for a redirection or a pipe.
inline constexpr std::string_view kUnsafeSetValueMessage =
    "The value for %s holds a <, > or | character, which would make %s run a command when "
    "your PC starts; it was not written there.";

// Copies the file at path to the first free name made of path up to its
// first '.', a '.' and a number of at least three digits ("c:\autoexec.000",
// ...). A missing file gives an empty copy. The name of the complete copy,
// or nullopt when no copy could be made.
[[nodiscard]] std::optional<std::string> MakeNumberedBackup(std::string_view path);

// The rewritten startup file: earlier "set USER=", "set HOSTNAME=", "set
// TZ=" and marker lines dropped, the new block put before the first "win"
// line (with markers) or the first line setting NIVEX (the set lines only),
// else at the end. values: name and value of each set line, in order.
struct SetLine {
  std::string_view name;
  std::string value;
};
std::string StartupFileWithBlock(std::string_view bytes, const std::vector<SetLine>& values);

// Reads [Config] autoexec, UName, HName and TZ and rewrites the startup file
// once its numbered backup is complete. false after a warning; the startup
// file is then as it was, unless only the way back to the former directory
// failed.
bool WriteStartupBlock(ValueReader& values, WarningSink& warnings);

}  // namespace orvsetup
