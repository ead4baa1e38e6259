#include "stackconf/shell/messages.h"

#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/text_file.h"
#include "resources/stackconf_ids.h"
#include "suite/message_format.h"

namespace stackconf {
namespace {

// The longest text of a file name put into a file message.
constexpr std::size_t kFileMessageLimit = 579;

constexpr std::string_view kUnreadNotSaved =
    "%s could not be read when it was loaded, so it was not saved.";
constexpr std::string_view kUnreadReplaceQuestion =
    "%s could not be read when it was loaded.\nReplace it with what is shown here?";

constexpr std::string_view kWrittenNotSafe = "%s was written, but it may not be safe on disk yet.";
constexpr std::string_view kNotWrittenMayBeChanged = "%s was not written, and it may not be as it was.";

constexpr std::string_view kChangedQuestion =
    "%s was changed by another program since it was read. Save over it?";

constexpr std::string_view kOutsidePrefix =
    "%s was not written: its folder is not on one of the Wine prefix's drives, and ETC does not name it.\n"
    "Set ETC to the folder the stack's files are in.";

// A list file is written on one of the prefix's drives, or in the folder ETC
// names: a console started elsewhere without ETC (from /etc, say) must not
// edit the machine's own files.
bool MayWriteListFile(std::string_view path) {
  const auto folder = platform::HostFolderOf(path);
  if (!folder) return true;  // nothing there to protect; the write fails on its own
  if (platform::IsOnPrefixDrive(path)) return true;
  const auto etc = platform::GetEnv("ETC");
  if (!etc || etc->empty()) return false;
  const auto etcFolder = platform::ResolvedHostPath(*etc);
  return etcFolder && *etcFolder == *folder;
}

}  // namespace

int ShowFileMessage(ui::Host& host, ui::Dialog* owner, std::string_view format,
                    std::string_view text) {
  const std::string_view shown = text.empty() ? std::string_view("(untitled)") : text;
  const std::string message = suite::FormatMessageText(format, {shown}, kFileMessageLimit);
  return host.MessageBox(owner, message, host.LoadString(IDS_CAPTION), ui::mb::kIconExclamation);
}

std::string FailedWriteFormat(std::string failedFormat) {
  return platform::LastWriteMayHaveChangedOld() ? std::string(kNotWrittenMayBeChanged) : failedFormat;
}

bool TellFailedWrite(ui::Host& host, ui::Dialog* owner, std::string failedFormat, std::string_view name) {
  if (!platform::LastWriteMayNotBeOnDisk()) {
    ShowFileMessage(host, owner, FailedWriteFormat(std::move(failedFormat)), name);
    return false;
  }
  ShowFileMessage(host, owner, kWrittenNotSafe, name);
  return true;
}

bool MayReplaceUnreadFile(ui::Host& host, ui::Dialog* owner, std::string_view path,
                          bool pageHoldsData) {
  if (!platform::FileExists(path)) return true;
  if (!pageHoldsData) {
    ShowFileMessage(host, owner, kUnreadNotSaved, path);
    return false;
  }
  const std::string question =
      suite::FormatMessageText(kUnreadReplaceQuestion, {path}, kFileMessageLimit);
  return host.MessageBox(owner, question, host.LoadString(IDS_CAPTION),
                         ui::mb::kYesNo | ui::mb::kIconExclamation | ui::mb::kDefButton2) == ui::kIdYes;
}

bool MaySaveOverChanges(ui::Host& host, ui::Dialog* owner, std::string_view name, std::string_view path,
                        platform::FileSnapshot& snapshot) {
  if (platform::FileUnchangedSince(path, snapshot)) return true;
  const std::string question = suite::FormatMessageText(kChangedQuestion, {name}, kFileMessageLimit);
  return host.MessageBox(owner, question, host.LoadString(IDS_CAPTION),
                         ui::mb::kYesNo | ui::mb::kIconExclamation | ui::mb::kDefButton2) == ui::kIdYes;
}

bool WriteWholeFile(ui::Host& host, ui::Dialog* owner, std::string_view bytes, std::string_view path,
                    platform::FileSnapshot* written) {
  return WriteWholeFile(
      host, owner, [bytes](const platform::ByteSink& write) { return write(bytes); }, path, written);
}

bool WriteWholeFile(ui::Host& host, ui::Dialog* owner, const platform::ByteSource& bytes, std::string_view path,
                    platform::FileSnapshot* written) {
  if (!MayWriteListFile(path)) {
    ShowFileMessage(host, owner, kOutsidePrefix, path);
    return false;
  }
  // The snapshot of what was written is summed as it goes out; a replace
  // that starts again runs the source again, and the sum with it.
  std::uint64_t size = 0;
  platform::FileChecksum sum;
  const platform::ByteSource summed = [&](const platform::ByteSink& write) {
    size = 0;
    sum = platform::FileChecksum{};
    return bytes([&](std::string_view piece) {
      size += piece.size();
      sum.Add(piece);
      return write(piece);
    });
  };
  // A new file in place whose last sync failed counts as written.
  if (!platform::WriteFileAtomicFrom(path, summed) &&
      !TellFailedWrite(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), path)) {
    return false;
  }
  if (written != nullptr) *written = platform::SnapshotOfWritten(path, size, sum.Value());
  return true;
}

bool WriteListFile(ui::Host& host, ui::Dialog* owner, const std::vector<std::string>& lines,
                   std::string_view path, platform::FileSnapshot* written) {
  if (!MayWriteListFile(path)) {
    ShowFileMessage(host, owner, kOutsidePrefix, path);
    return false;
  }
  // The file is replaced as a whole or not at all, so a failed write leaves
  // the old file as it was; any failure is reported, not only a failed open.
  if (!platform::WriteTextLines(path, lines, written)) {
    if (!TellFailedWrite(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), path)) return false;
    if (written != nullptr) *written = platform::TakeFileSnapshot(path).value_or(platform::FileSnapshot{});
  }
  return true;
}

}  // namespace stackconf
