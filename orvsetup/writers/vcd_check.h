#pragma once
// The "device=*vcd" lines of the Windows directory's system.ini, turned into
// comments when the user agrees.
#include <optional>
#include <string>
#include <string_view>

#include "orvsetup/writers/writer_port.h"

namespace orvsetup {

inline constexpr std::string_view kVcdCaption = "Disable VCD";
inline constexpr std::string_view kVcdLinePrefix = "device=*vcd";
inline constexpr std::string_view kSettingsMissingMessage =
    "Unable to locate %s.\n Please check it's location and spelling.";
inline constexpr std::string_view kSettingsUnreadableMessage =
    "Unable to locate \"%s\".\n Please check it's location and spelling.";
inline constexpr std::string_view kSettingsNotRewrittenMessage =
    "Unable to write \"%s\"; it was left as it was.";
inline constexpr std::string_view kSettingsMayBeChangedMessage =
    "Unable to write \"%s\", and it may not be as it was.";
inline constexpr std::string_view kSettingsNotSafeMessage =
    "\"%s\" was written, but it may not be safe on disk yet.";
inline constexpr std::string_view kDisableVcdQuestion =
    "You have a \"device=*vcd\" line in your system.ini file.\n This should be disabled. Disable "
    "it now?";

// What the check leaves the wizard to do.
enum class VcdCheck {
  kDone,       // nothing found, the user said No, or the lines are disabled
  kEndWizard,  // system.ini could not be read: the wizard ends at once (status 0)
};

// The file's bytes with ";" before every line whose first length characters
// are those of prefix (letter case counts); every other byte unchanged.
std::string WithLinesCommentedOut(std::string_view bytes, std::string_view prefix,
                                  std::size_t length);

// Rewrites fileName so; the file is replaced in one step, never removed
// first. kEndWizard after a warning when it cannot be read; one that cannot
// be replaced is told and stays as it was (kDone).
VcdCheck CommentOutLines(std::string_view prefix, std::string_view fileName, std::size_t length,
                         WarningSink& warnings);

// Looks for a "device=*vcd" line in %windir%\system.ini and offers to
// disable it. Silent when windir is unset or cannot be made current.
VcdCheck CheckVcdLine(WriterPort& port);

}  // namespace orvsetup
