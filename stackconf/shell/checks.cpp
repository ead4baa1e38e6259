/*
 * Turns a broken name rule into the box the user sees: the rule picks a string id, and the
 * overloaded helper loads that string and shows it. CheckDomainName also tests the text itself,
 * while the two refusal functions only report what their caller has found.
 */
#include "stackconf/shell/checks.h"

#include "resources/stackconf_ids.h"

namespace stackconf {
namespace {

// The validation box: owned by the page dialog, console caption, OK, no icon.
void ShowValidationBox(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  host.MessageBox(&dialog, text, host.LoadString(IDS_CAPTION), ui::mb::kOk);
}
void ShowValidationBox(ui::Host& host, ui::Dialog& dialog, int stringId) {
  ShowValidationBox(host, dialog, host.LoadString(stringId));
}

int DomainNameMessage(NameRule rule) {
  switch (rule) {
    case NameRule::kNoBlanks:
      return IDS_DOMAIN_SPACES;
    case NameRule::kHasDot:
      return IDS_DOMAIN_NO_DOT;
    case NameRule::kNoLeadingDot:
      break;
  }
  return IDS_DOMAIN_DOT;
}

}  // namespace

void ShowHostNameRefusal(ui::Host& host, ui::Dialog& dialog, NameRule rule) {
  ShowValidationBox(host, dialog,
                    rule == NameRule::kNoLeadingDot ? IDS_HOST_NAME_DOT : IDS_HOST_NAME_SPACES);
}

void ShowLineBreakRefusal(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  ShowValidationBox(host, dialog, text);
}

bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text) {
  const auto broken = BrokenDomainNameRule(text);
  // Only the first broken rule is told: "a b" also lacks a dot but gets IDS_DOMAIN_SPACES alone,
  // and an empty name gets IDS_DOMAIN_NO_DOT.
  if (broken) ShowValidationBox(host, dialog, DomainNameMessage(*broken));
  return !broken;
}

}  // namespace stackconf
