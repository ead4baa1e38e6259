/*
 * Drives the wizard from its opening to its last page through the port. Open must run first,
 * because it imports the answers and sets the ownStack choice that Next and Back use to pick
 * pages. Both then update state_ and let ShowCurrentPage bring the dialog into line.
 */
#include "orvsetup/wizard/setup_wizard.h"

#include <utility>

#include "orvsetup/wizard/page_validation.h"
#include "orvsetup/wizard/time_zones.h"

namespace orvsetup {

const std::array<AnswerField, 17> kAnswerFields = {{
    {key::kName, IDC_FULLNAME},
    {key::kUserName, IDC_USERENV_USER},
    {key::kHostName, IDC_USERENV_HOST},
    {key::kTimeZone, IDC_USERENV_ZONE},
    {key::kMailHost, IDC_MAIL_HOST},
    {key::kPopUser, IDC_MAIL_USER},
    {key::kPopPassword, IDC_MAIL_PASSWORD},
    {key::kReplyTo, IDC_MAIL_ADDRESS},
    {key::kNewsHost, IDC_NEWS_HOST},
    {key::kNewsUser, IDC_NEWS_USER},
    {key::kNewsPassword, IDC_NEWS_PASSWORD},
    {key::kProvider, IDC_ISP_NAME},
    {key::kProviderPhone, IDC_ISP_PHONE},
    {key::kProviderUser, IDC_ISP_USER},
    {key::kProviderPassword, IDC_ISP_PASSWORD},
    {key::kDomain, IDC_DOMAIN_NAME},
    {key::kNameServer, IDC_DOMAIN_SERVER},
}};

SetupWizard::SetupWizard(WizardPort& port, std::function<bool()> finish)
    : port_(port), finish_(std::move(finish)) {}

bool SetupWizard::Open() {
  // One reader for the whole opening, so that each value too long to use is
  // reported once.
  ValueReader values(port_);
  imported_ = ImportDefaults(flags_, values, port_);
  for (const TimeZoneChoice& zone : kTimeZoneChoices)
    port_.AddListRow(IDC_USERENV_ZONE, TimeZoneLabel(zone));
  // Fields filled here keep their stored answers later, since a page check's proposal goes only
  // into an empty field.
  for (const AnswerField& field : kAnswerFields) {
    // A stored value too long for its field is left out rather than cut.
    if (const auto value = values.Answer(field.answerKey)) port_.SetField(field.controlId, *value);
  }
  // The fresh state has Name as previous page and none displayed, so ShowCurrentPage does not
  // return early for Welcome.
  state_ = WizardState{};
  ShowCurrentPage(state_, imported_.ownStack, port_);
  return !imported_.endRequested;
}

void SetupWizard::Next() {
  // A refused page leaves state_ untouched, so the user stays where they were.
  if (!ValidateCurrentPage(state_.currentPage, port_, flags_, finish_)) return;
  state_.previousPage = state_.currentPage;
  // On Done this yields Done again; current then equals previous and ShowCurrentPage changes
  // nothing.
  state_.currentPage = NextPageOf(state_.currentPage, imported_.ownStack);
  ShowCurrentPage(state_, imported_.ownStack, port_);
}

// Going back runs no checks and stores nothing.
void SetupWizard::Back() {
  state_.previousPage = state_.currentPage;
  state_.currentPage = PreviousPageOf(state_.currentPage, imported_.ownStack);
  ShowCurrentPage(state_, imported_.ownStack, port_);
}

void SetupWizard::FieldFocus(int controlId, bool gained) {
  const WizardPage& page = PageRecord(state_.currentPage);
  port_.SetField(IDC_HELP_BOX, gained ? FocusHelp(state_.currentPage, controlId) : page.pageHelp);
}

void SetupWizard::TimeZoneNotification() {
  // A selection that yields no code leaves the field's text alone.
  if (const auto code = TimeZoneCodeOfRow(port_.SelectedRow(IDC_USERENV_ZONE)))
    port_.SetField(IDC_USERENV_ZONE, *code);
}

}  // namespace orvsetup
