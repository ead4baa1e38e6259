#include "stackconf/shell/messages.h"

#include "platform/text_file.h"
#include "resources/stackconf_ids.h"

namespace stackconf {
namespace {

constexpr std::size_t kFileMessageLimit = 579;
constexpr std::size_t kFormatMessageLimit = 255;

}  // namespace

std::string FormatMessageText(std::string_view format, std::initializer_list<std::string_view> args,
                              std::size_t maxLength) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '%' && i + 1 < format.size()) {
      const char conversion = format[i + 1];
      if (conversion == 's') {
        // A placeholder without an argument stays empty rather than reading
        // past the arguments.
        if (next != args.end()) out.append(*next++);
        ++i;
        continue;
      }
      if (conversion == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  if (out.size() > maxLength) out.resize(maxLength);
  return out;
}

int ShowFileMessage(ui::Host& host, ui::Dialog* owner, std::string_view format,
                    std::string_view text) {
  const std::string_view shown = text.empty() ? std::string_view("(untitled)") : text;
  const std::string message = FormatMessageText(format, {shown}, kFileMessageLimit);
  return host.MessageBox(owner, message, host.LoadString(IDS_CAPTION), ui::mb::kIconExclamation);
}

int ShowFormatMessage(ui::Host& host, std::string_view caption, std::string_view format,
                      std::initializer_list<std::string_view> args) {
  const std::string message = FormatMessageText(format, args, kFormatMessageLimit);
  // No owner: the warning leaves the console dialog usable behind it.
  return host.MessageBox(nullptr, message, caption, ui::mb::kIconExclamation);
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
