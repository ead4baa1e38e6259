#pragma once
// The wizard as plain logic: what the CONFIG dialog does when it opens and on
// each command, over the WizardPort its dialog layer provides.
#include <array>
#include <functional>
#include <string_view>

#include "orvsetup/wizard/page_sequence.h"
#include "orvsetup/wizard/wizard_port.h"
#include "orvsetup/writers/import_defaults.h"
#include "orvsetup/writers/setup_answers.h"

namespace orvsetup {

// The page field of each answer that has one, in table order.
struct AnswerField {
  std::string_view answerKey;
  int controlId;
};
extern const std::array<AnswerField, 17> kAnswerFields;

class SetupWizard {
 public:
  // finish is the Done page's check (the Finish procedure); without one the
  // Done page passes.
  explicit SetupWizard(WizardPort& port, std::function<bool()> finish = {});

  // After the caption is set: imports the answers, lists the time zones,
  // fills every field and shows the Welcome page. false when the import asked
  // for the wizard to end at once.
  bool Open();

  // Next and Finish: the current page's checks, then the next page.
  void Next();
  void Back();
  // A field of HasFieldHelp gained or lost the focus.
  void FieldFocus(int controlId, bool gained);
  // A notification of the time-zone box other than its focus changes: a
  // chosen row puts its code into the field. The dialog layer leaves out the
  // notifications of typing in the field too (CBN_EDITCHANGE, CBN_EDITUPDATE):
  // with a row still selected they would put its code over what is typed.
  void TimeZoneNotification();

  const WizardState& State() const { return state_; }
  const ImportResult& Imported() const { return imported_; }
  PageCompleteFlags& Flags() { return flags_; }

 private:
  WizardPort& port_;
  std::function<bool()> finish_;
  WizardState state_;
  ImportResult imported_;
  PageCompleteFlags flags_;
};

}  // namespace orvsetup
