#include "ui/qt/single_line_input.h"

namespace ui::qthost {

void KeepFirstLineOfInsert(QString& text, int& cursor) {
  qsizetype lineBreak = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n' || c == QChar(0)) {
      lineBreak = i;
      break;
    }
  }
  if (lineBreak < 0) return;
  // The field held no line break before, so the break is in what was put in,
  // which ends at the cursor; a cursor before it leaves nothing after.
  const qsizetype restFrom = cursor > lineBreak ? cursor : text.size();
  text = text.left(lineBreak) + text.mid(restFrom);
  cursor = static_cast<int>(lineBreak);
}

QValidator::State SingleLineValidator::validate(QString& input, int& cursor) const {
  KeepFirstLineOfInsert(input, cursor);
  return Acceptable;
}

}  // namespace ui::qthost
