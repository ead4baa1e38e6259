#include "orvsetup/writers/startup_block.h"

#include <array>

#include "orvsetup/writers/setup_answers.h"
#include "orvsetup/writers/text_lines.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/ascii_case.h"
#include "platform/file_copies.h"
#include "platform/text_file.h"
#include "suite/remembered_directory.h"

namespace orvsetup {
namespace {

namespace ascii = platform::ascii;

struct BlockVariable {
  std::string_view name;
  std::string_view answerKey;
};
constexpr std::array<BlockVariable, 3> kBlockVariables = {{
    {"USER", key::kUserName},
    {"HOSTNAME", key::kHostName},
    {"TZ", key::kTimeZone},
}};

// Lines of an earlier block, dropped wherever they stand.
constexpr std::array<std::string_view, 4> kDroppedPrefixes = {"set user=", "set hostname=",
                                                              "set tz=", kBlockMarker};

bool IsDropped(std::string_view line) {
  for (const std::string_view prefix : kDroppedPrefixes)
    if (ascii::StartsWithNoCase(line, prefix)) return true;
  return false;
}

// Only a complete line counts: a last "win" without its line end does not.
bool IsWindowsLine(const TextLine& line) {
  return !line.end.empty() && ascii::EqualNoCase(line.text, "win");
}

bool SetsNivex(const TextLine& line) {
  return ascii::ToLower(line.text).find("set nivex=") != std::string::npos;
}

TextLine NewLine(std::string text) { return {std::move(text), std::string(kLineEnd)}; }

// The command interpreter expands %NAME% in a batch line and takes "%%" for
// one "%": every "%" is doubled, so the variable gets the value as typed.
std::string BatchText(std::string_view value) {
  std::string text;
  for (const char c : value) {
    text += c;
    if (c == '%') text += '%';
  }
  return text;
}

void AddSetLines(std::vector<TextLine>& out, const std::vector<SetLine>& values) {
  for (const SetLine& set : values)
    if (!set.value.empty())
      out.push_back(NewLine("set " + std::string(set.name) + "=" + BatchText(set.value)));
}

void AddMarkedBlock(std::vector<TextLine>& out, const std::vector<SetLine>& values) {
  out.push_back(NewLine({}));
  out.push_back(NewLine(std::string(kBlockMarker)));
  AddSetLines(out, values);
  out.push_back(NewLine(std::string(kBlockMarker)));
  out.push_back(NewLine({}));
}

// The command interpreter acts on these even inside a "set" line.
bool RunsACommand(std::string_view value) {
  return value.find_first_of("<>|") != std::string_view::npos;
}

// The backup name pattern: the path up to its first '.', then ".###".
std::string BackupPattern(std::string_view path) {
  return std::string(path.substr(0, path.find('.'))) + ".###";
}

}  // namespace

std::optional<std::string> MakeNumberedBackup(std::string_view path) {
  return platform::CopyToNumberedBackup(path, BackupPattern(path));
}

std::string StartupFileWithBlock(std::string_view bytes, const std::vector<SetLine>& values) {
  std::vector<TextLine> out;
  bool placed = false;
  for (const TextLine& line : SplitLines(bytes)) {
    if (!placed && IsWindowsLine(line)) {
      AddMarkedBlock(out, values);
      placed = true;
    } else if (!placed && SetsNivex(line)) {
      AddSetLines(out, values);
      placed = true;
    }
    if (!IsDropped(line.text)) out.push_back(line);
  }
  if (!placed) {
    // A last line without its end is ended first, so the block never joins it.
    if (!out.empty() && out.back().end.empty()) out.back().end = kLineEnd;
    AddMarkedBlock(out, values);
  }
  return JoinLines(out);
}

bool WriteStartupBlock(ValueReader& values, WarningSink& warnings) {
  const std::string path =
      values.Answer(key::kStartupFile, kDefaultStartupFile).value_or(std::string());
  suite::RememberedDirectory remembered;
  if (!MakeDriveOfPathCurrent(path)) {
    warnings.ShowWarning(kWarningCaption, kStartupDriveMessage, {path});
    return false;
  }

  std::vector<SetLine> setLines;
  for (const BlockVariable& variable : kBlockVariables) {
    std::string value = values.Answer(variable.answerKey).value_or(std::string());
    if (RunsACommand(value)) {
      warnings.ShowWarning(kWarningCaption, kUnsafeSetValueMessage,
                           {std::string(variable.name), path});
      value.clear();
    }
    setLines.push_back({variable.name, std::move(value)});
  }

  bool written = false;
  const auto backup = MakeNumberedBackup(path);
  if (!backup) {
    warnings.ShowWarning(kWarningCaption, kStartupBackupFailedMessage, {path});
  } else if (const auto bytes = platform::ReadFileBytes(*backup);
             !bytes || !platform::WriteFileAtomic(path, StartupFileWithBlock(*bytes, setLines))) {
    // Written, only not yet made to last: the block is there.
    written = bytes && platform::LastWriteMayNotBeOnDisk();
    const bool changed = bytes && platform::LastWriteMayHaveChangedOld();
    warnings.ShowWarning(kWarningCaption,
                         written   ? kStartupNotSafeMessage
                         : changed ? kStartupMayBeChangedMessage
                                   : kStartupNotWrittenMessage,
                         {path, *backup});
  } else {
    written = true;
  }

  if (!RestoreDirectory(remembered, warnings)) return false;
  return written;
}

}  // namespace orvsetup
