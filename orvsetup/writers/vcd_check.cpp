#include "orvsetup/writers/vcd_check.h"

#include "orvsetup/writers/text_lines.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/text_file.h"
#include "suite/remembered_directory.h"

namespace orvsetup {
namespace {

bool Matches(std::string_view line, std::string_view prefix, std::size_t length) {
  const std::string_view wanted = prefix.substr(0, length);
  return line.substr(0, wanted.size()) == wanted && line.size() >= length;
}

}  // namespace

std::string WithLinesCommentedOut(std::string_view bytes, std::string_view prefix,
                                  std::size_t length) {
  std::vector<TextLine> lines = SplitLines(bytes);
  for (TextLine& line : lines)
    if (Matches(line.text, prefix, length)) line.text = ";" + line.text;
  return JoinLines(lines);
}

VcdCheck CommentOutLines(std::string_view prefix, std::string_view fileName, std::size_t length,
                         WarningSink& warnings) {
  const std::string name(fileName);
  const auto bytes = platform::ReadFileBytes(fileName);
  if (!bytes) {
    warnings.ShowWarning(kVcdCaption, kSettingsUnreadableMessage, {name});
    return VcdCheck::kEndWizard;
  }
  // The new file (the temporary copy) is made and put in place in one
  // replace; a failure anywhere in it leaves the file as it was, or written
  // but maybe not yet on disk, so the writers after this one still run.
  if (!platform::WriteFileAtomic(fileName, WithLinesCommentedOut(*bytes, prefix, length))) {
    warnings.ShowWarning(kVcdCaption,
                         platform::LastWriteMayNotBeOnDisk()      ? kSettingsNotSafeMessage
                         : platform::LastWriteMayHaveChangedOld() ? kSettingsMayBeChangedMessage
                                                                  : kSettingsNotRewrittenMessage,
                         {name});
  }
  return VcdCheck::kDone;
}

VcdCheck CheckVcdLine(WriterPort& port) {
  suite::RememberedDirectory remembered;
  const auto windows = platform::GetEnv("windir");
  if (!windows || windows->empty()) return VcdCheck::kDone;
  if (platform::ChangeDirectory(*windows) != 0) {
    // The drive may have changed before the directory failed.
    RestoreDirectory(remembered, port);
    return VcdCheck::kDone;
  }
  const std::string settings = *windows + "\\system.ini";
  const auto bytes = platform::ReadFileBytes(settings);
  if (!bytes) {
    port.ShowWarning(kVcdCaption, kSettingsMissingMessage, {settings});
    return VcdCheck::kEndWizard;
  }
  bool found = false;
  for (const TextLine& line : SplitLines(*bytes))
    if (Matches(line.text, kVcdLinePrefix, kVcdLinePrefix.size())) found = true;
  VcdCheck result = VcdCheck::kDone;
  if (found && port.AskYesNo(kVcdCaption, kDisableVcdQuestion))
    result = CommentOutLines(kVcdLinePrefix, settings, kVcdLinePrefix.size(), port);
  RestoreDirectory(remembered, port);
  return result;
}

}  // namespace orvsetup
