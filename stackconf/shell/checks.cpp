#include "stackconf/shell/checks.h"

#include "stackconf/shell/string_ids.h"

namespace stackconf {
namespace {

// The validation box: owned by the page dialog, console caption, OK, no icon.
void ShowValidationBox(ui::Host& host, ui::Dialog& dialog, int stringId) {
  host.MessageBox(&dialog, host.LoadString(stringId), host.LoadString(str::kCaption), ui::mb::kOk);
}

int DomainNameMessage(NameRule rule) {
  switch (rule) {
    case NameRule::kNoBlanks:
      return str::kDomainSpaces;
    case NameRule::kHasDot:
      return str::kDomainNoDot;
    case NameRule::kNoLeadingDot:
      break;
  }
  return str::kDomainDot;
}

}  // namespace

void ShowHostNameRefusal(ui::Host& host, ui::Dialog& dialog, NameRule rule) {
  ShowValidationBox(host, dialog,
                    rule == NameRule::kNoLeadingDot ? str::kHostNameDot : str::kHostNameSpaces);
}

bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  const auto broken = BrokenDomainNameRule(text);
  if (broken) ShowValidationBox(host, dialog, DomainNameMessage(*broken));
  return !broken;
}

}  // namespace stackconf
