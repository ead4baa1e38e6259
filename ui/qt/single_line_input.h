#pragma once
// Single-line fields (QLineEdit, a combo box's edit part) keep one line of
// whatever is pasted, dropped or set into them, as Windows' single-line edit
// controls do: the text from the first line break on is left out.
#include <QString>
#include <QValidator>

namespace ui::qthost {

// text has just had something put in that ends at cursor: that insertion is
// cut at its first CR, LF or NUL, and the text after the cursor stays.
// cursor ends where the kept part of the insertion ends.
void KeepFirstLineOfInsert(QString& text, int& cursor);

// The validator of a single-line field that needs no other check.
class SingleLineValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& cursor) const override;
};

}  // namespace ui::qthost
