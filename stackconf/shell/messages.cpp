#include "stackconf/shell/messages.h"

#include "platform/dos_paths.h"
#include "platform/text_file.h"
#include "resources/stackconf_ids.h"
#include "suite/message_format.h"

namespace stackconf {
namespace {

constexpr std::size_t kFileMessageLimit = 579;

constexpr std::string_view kUnreadNotSaved =
    "%s could not be read when it was loaded, so it was not saved.";
constexpr std::string_view kUnreadReplaceQuestion =
    "%s could not be read when it was loaded.\nReplace it with what is shown here?";

}  // namespace

int ShowFileMessage(ui::Host& host, ui::Dialog* owner, std::string_view format,
                    std::string_view text) {
  const std::string_view shown = text.empty() ? std::string_view("(untitled)") : text;
  const std::string message = suite::FormatMessageText(format, {shown}, kFileMessageLimit);
  return host.MessageBox(owner, message, host.LoadString(IDS_CAPTION), ui::mb::kIconExclamation);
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

bool WriteWholeFile(ui::Host& host, ui::Dialog* owner, std::string_view bytes, std::string_view path) {
  if (!platform::WriteFileAtomic(path, bytes)) {
    ShowFileMessage(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), path);
    return false;
  }
  return true;
}

bool WriteListFile(ui::Host& host, ui::Dialog* owner, const std::vector<std::string>& lines,
                   std::string_view path) {
  // The file is replaced as a whole or not at all, so a failed write leaves
  // the old file as it was; any failure is reported, not only a failed open.
  if (!platform::WriteTextLines(path, lines)) {
    ShowFileMessage(host, owner, host.LoadString(IDS_FAILED_TO_OPEN), path);
    return false;
  }
  return true;
}

}  // namespace stackconf
