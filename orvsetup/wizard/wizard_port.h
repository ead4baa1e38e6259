#pragma once
// What the wizard's logic needs of its dialog, by control id. The dialog
// layer implements it over the dialog host; tests implement it with a fake.
// An id the template does not hold does nothing (reads give empty text).
#include <string>
#include <string_view>

#include "orvsetup/writers/answers_store.h"

namespace orvsetup {

enum class DefaultAnswer { kYes, kNo };

class WizardPort : public WarningSink {
 public:
  // The control's text read with an 80-byte buffer: at most 79 characters.
  virtual std::string ReadField(int id) = 0;
  virtual void SetField(int id, std::string_view text) = 0;
  virtual void Show(int id, bool show) = 0;
  virtual void Enable(int id, bool enable) = 0;
  // Gives the control the focus and selects its whole text (the edit part
  // of a combo box).
  virtual void FocusAndSelect(int id) = 0;
  virtual void AddListRow(int id, std::string_view text) = 0;
  virtual int SelectedRow(int id) = 0;  // -1 when no row is selected
  // A Yes/No box owned by the wizard dialog, without an icon; true on Yes.
  virtual bool AskYesNo(std::string_view caption, std::string_view text,
                        DefaultAnswer defaultAnswer) = 0;
};

}  // namespace orvsetup
