/*
 * Carries the program's changes to a list's items and builds each control from its template. The
 * ListControl methods put the model call between BeginItemsChange and EndItemsChange, so the
 * derived control can prepare and settle its view around it. The flag is true where the whole
 * content is swapped and false where one row changes.
 */
#include "ui/qt/controls.h"

#include "ui/qt/item_list_model.h"

namespace ui::qthost {

void ListControl::Reset() {
  BeginItemsChange();
  Items().Clear();
  EndItemsChange(true);
}

void ListControl::Replace(std::vector<std::string> items) {
  BeginItemsChange();
  Items().Replace(std::move(items));
  EndItemsChange(true);
}

void ListControl::SetModel(const ui::ListModel* model) {
  BeginItemsChange();
  Items().SetSource(model);
  EndItemsChange(true);
}

int ListControl::Add(std::string_view bytes) {
  BeginItemsChange();
  const int row = Items().Add(std::string(bytes));
  EndItemsChange(false);
  return row;
}

int ListControl::Insert(int row, std::string_view bytes) {
  BeginItemsChange();
  const int at = Items().Insert(row, std::string(bytes));
  EndItemsChange(false);
  return at;
}

void ListControl::Remove(int row) {
  BeginItemsChange();
  Items().Remove(row);
  EndItemsChange(false);
}

void ApplyFocusPolicy(QWidget* widget, const ControlTemplate& tmpl) {
  widget->setFocusPolicy((tmpl.style & style::kTabStop) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

QString StripMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A lone mark is dropped, also at the very end of the text; a pair yields one '&', and the
    // extra step of i skips its second half. "Save && E&xit" becomes "Save & Exit".
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

std::unique_ptr<Control> MakeControl(const ControlTemplate& tmpl, QWidget* dialog,
                                     const ControlEnvironment& env) {
  switch (tmpl.cls) {
    case ControlClass::kButton:
      return MakeButtonControl(tmpl, dialog, env);
    case ControlClass::kEdit:
      return MakeEditControl(tmpl, dialog, env);
    case ControlClass::kStatic:
      return MakeStaticControl(tmpl, dialog, env);
    case ControlClass::kListBox:
      return MakeListBoxControl(tmpl, dialog, env);
    case ControlClass::kComboBox:
      return MakeComboBoxControl(tmpl, dialog, env);
  }
  // Reached only by a class value outside the enumerators above, which is then built as a static
  // control.
  return MakeStaticControl(tmpl, dialog, env);
}

}  // namespace ui::qthost
