#pragma once
// What Finish's writers need of the dialog layer besides warnings: the other
// kinds of message box they show and the question they ask.
#include <string_view>

#include "orvsetup/writers/answers_store.h"

namespace orvsetup {

class WriterPort : public WarningSink {
 public:
  // An ownerless Yes/No box without an icon, Yes the default; true on Yes.
  virtual bool AskYesNo(std::string_view caption, std::string_view text) = 0;
  // An ownerless box without an icon and one OK button.
  virtual void ShowMessage(std::string_view caption, std::string_view text) = 0;
  // A box owned by the wizard dialog, with the exclamation icon and one OK button.
  virtual void ShowOwnedWarning(std::string_view caption, std::string_view text) = 0;
};

}  // namespace orvsetup
