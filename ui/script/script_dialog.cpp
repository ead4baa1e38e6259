/*
 * Simulates a dialog without windows: it keeps text, selection, focus, timers and paint output in
 * memory and calls the DialogProc as a real dialog would. Calls from the program change the state
 * through control ids, while UserSelect and UserType stand for the user and also send the
 * notification a real control would send. Notifications pass through Notify, which falls silent
 * once the dialog has ended. Focus is an index into controls_, with -1 for none, and the
 * DialogSite supplies the clock and timer serials and hears of the end. Ending and destroying are
 * separate steps, and each is reported once.
 */
#include "ui/script/script_dialog.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "ui/script/script_text.h"
#include "ui/text_buffer.h"

namespace ui::script {
namespace {

using platform::ascii::EqualNoCase;
using platform::ascii::LessNoCase;

// An edit field or combo box that converts letters keeps its text converted,
// typed or set.
void ApplyLetterCase(const ControlState& c, std::string& text) {
  // Edit fields and combo boxes use different bits for the same wish, so the class must be known
  // before the style is tested: 0x8 is ES_UPPERCASE, but for a combo box it is 0x2000, which on an
  // edit field means ES_NUMBER. With both bits set, lower case wins because it is applied last.
  const uint32_t s = c.tmpl->style;
  const bool upper = (s & (c.IsEditField() ? style::kEsUppercase : style::kCbsUppercase)) != 0;
  const bool lower = (s & (c.IsEditField() ? style::kEsLowercase : style::kCbsLowercase)) != 0;
  for (char& ch : text) {
    if (upper) ch = platform::ascii::ToUpper(ch);
    if (lower) ch = platform::ascii::ToLower(ch);
  }
}

// Gives -1 for a kind that sends no focus notification; MoveFocus sends only codes of zero or
// more.
int SetFocusCode(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
    case ControlKind::kPassword: return notify::kEnSetFocus;
    case ControlKind::kComboBox: return notify::kCbnSetFocus;
    case ControlKind::kListBox: return notify::kLbnSetFocus;
    default: return -1;  // buttons take the focus silently
  }
}

int KillFocusCode(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
    case ControlKind::kPassword: return notify::kEnKillFocus;
    case ControlKind::kComboBox: return notify::kCbnKillFocus;
    case ControlKind::kListBox: return notify::kLbnKillFocus;
    default: return -1;
  }
}

}  // namespace

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton: return "button";
    case ControlKind::kDefButton: return "defbutton";
    case ControlKind::kEdit: return "edit";
    case ControlKind::kPassword: return "password";
    case ControlKind::kComboBox: return "combobox";
    case ControlKind::kListBox: return "listbox";
    case ControlKind::kStatic: return "static";
    case ControlKind::kGroupBox: return "groupbox";
    case ControlKind::kFrame: return "frame";
    case ControlKind::kIcon: return "icon";
  }
  // Reached only by a value outside the enumerators above, since the switch has no default.
  return "static";
}

// The type part of a style is a number, so it is masked out and compared whole. A single-bit test
// would go wrong: BS_GROUPBOX is 7 and contains the 1 of BS_DEFPUSHBUTTON. Types without a case of
// their own, such as check boxes and radio buttons, count as plain buttons.
ControlKind KindOf(const ControlTemplate& c) {
  switch (c.cls) {
    case ControlClass::kButton:
      switch (c.style & style::kBsTypeMask) {
        case style::kBsDefPushButton: return ControlKind::kDefButton;
        case style::kBsGroupBox: return ControlKind::kGroupBox;
        default: return ControlKind::kButton;
      }
    case ControlClass::kEdit:
      return (c.style & style::kEsPassword) ? ControlKind::kPassword : ControlKind::kEdit;
    case ControlClass::kListBox: return ControlKind::kListBox;
    case ControlClass::kComboBox: return ControlKind::kComboBox;
    case ControlClass::kStatic:
      switch (c.style & style::kSsTypeMask) {
        case style::kSsIcon:
        case style::kSsBitmap: return ControlKind::kIcon;
        case style::kSsBlackRect:
        case style::kSsGrayRect:
        case style::kSsWhiteRect:
        case style::kSsBlackFrame:
        case style::kSsGrayFrame:
        case style::kSsWhiteFrame:
        case style::kSsEtchedHorz:
        case style::kSsEtchedVert:
        case style::kSsEtchedFrame: return ControlKind::kFrame;
        default: return ControlKind::kStatic;
      }
  }
  return ControlKind::kStatic;
}

// Compared under the mask because CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE (1) and
// CBS_DROPDOWN (2) together.
bool ControlState::IsDropDownList() const {
  return kind == ControlKind::kComboBox &&
         (tmpl->style & style::kCbsTypeMask) == style::kCbsDropDownList;
}

bool ControlState::IsSimpleCombo() const {
  return kind == ControlKind::kComboBox && (tmpl->style & style::kCbsTypeMask) == style::kCbsSimple;
}

bool ControlState::Sorted() const {
  if (kind == ControlKind::kListBox) return (tmpl->style & style::kLbsSort) != 0;
  if (kind == ControlKind::kComboBox) return (tmpl->style & style::kCbsSort) != 0;
  return false;
}

// Decides whether SetText and UserType cut the text down to its first line.
bool ControlState::IsSingleLine() const {
  return kind == ControlKind::kComboBox || (IsEditField() && (tmpl->style & style::kEsMultiline) == 0);
}

bool ControlState::ReadOnly() const { return IsEditField() && (tmpl->style & style::kEsReadOnly); }

ScriptDialog::ScriptDialog(const DialogTemplate& tmpl, DialogProc& proc, DialogSite& site)
    : tmpl_(tmpl), proc_(proc), site_(site), caption_(tmpl.caption) {
  controls_.reserve(tmpl.controls.size());
  for (const auto& c : tmpl.controls) {
    ControlState s;
    // The state points into the template's control list, so the template must outlive the dialog
    // and its controls must not be moved or resized meanwhile.
    s.tmpl = &c;
    s.kind = KindOf(c);
    // A list box keeps its template text as its window text; a combo box
    // starts with an empty edit part.
    if (s.kind != ControlKind::kComboBox) s.text = c.text;
    s.visible = (c.style & style::kVisible) != 0;
    s.enabled = (c.style & style::kDisabled) == 0;
    controls_.push_back(std::move(s));
  }
}

// The first match in template order wins. Controls that share an id, as labels with IDC_STATIC do,
// can therefore be reached by id only through the first of them.
ControlState* ScriptDialog::Find(int id) {
  for (auto& c : controls_) {
    if (c.Id() == id) return &c;
  }
  return nullptr;
}

const ControlState* ScriptDialog::Find(int id) const {
  for (const auto& c : controls_) {
    if (c.Id() == id) return &c;
  }
  return nullptr;
}

// Plain pointer arithmetic: the control must be an element of controls_, not a copy of one. Null
// gives -1, the same value focus_ uses for no focus.
int ScriptDialog::IndexOf(const ControlState* control) const {
  return control ? static_cast<int>(control - controls_.data()) : -1;
}

std::string ScriptDialog::GetText(int id, std::size_t limit) const {
  const ControlState* c = Find(id);
  return c ? LimitText(c->text, limit) : std::string();
}

void ScriptDialog::SetText(int id, std::string_view text) {
  ControlState* c = Find(id);
  if (!c) return;
  if (c->IsDropDownList()) {
    // Without an edit part the text can only be one of the rows.
    for (int row = 0, count = c->RowCount(); row < count; ++row) {
      if (EqualNoCase(c->RowText(row), text)) {
        SelectRow(*c, row);
        return;
      }
    }
    // Text that matches no row leaves both the old selection and the old text in place.
    return;
  }
  c->text = std::string(c->IsSingleLine() ? FirstLine(text) : text);
  if (c->IsEditField()) ApplyLetterCase(*c, c->text);
  c->textSelected = false;
}

void ScriptDialog::LoseFocusIf(const ControlState& control) {
  // The focus goes nowhere rather than to the next control; the control losing it still gets its
  // kill-focus notification.
  if (focus_ == IndexOf(&control)) MoveFocus(nullptr);
}

void ScriptDialog::Show(int id, bool show) {
  ControlState* c = Find(id);
  if (!c) return;
  c->visible = show;
  // A hidden or disabled control cannot keep the focus.
  if (!show) LoseFocusIf(*c);
}

bool ScriptDialog::IsVisible(int id) const {
  const ControlState* c = Find(id);
  return c && c->visible;
}

void ScriptDialog::Enable(int id, bool enable) {
  ControlState* c = Find(id);
  if (!c) return;
  c->enabled = enable;
  if (!enable) LoseFocusIf(*c);
}

bool ScriptDialog::IsEnabled(int id) const {
  const ControlState* c = Find(id);
  return c && c->enabled;
}

void ScriptDialog::SetFocus(int id) {
  if (ControlState* c = Find(id)) MoveFocus(c);
}

void ScriptDialog::SelectAllText(int id) {
  ControlState* c = Find(id);
  // Only an edit field or the edit part of a combo box holds a selection.
  if (c && (c->IsEditField() || (c->kind == ControlKind::kComboBox && !c->IsDropDownList()))) {
    c->textSelected = true;
  }
}

int ScriptDialog::FocusedId() const {
  return focus_ >= 0 ? controls_[static_cast<std::size_t>(focus_)].Id() : 0;
}

void ScriptDialog::Invalidate() {
  // What a paint asks for while it runs is part of that paint.
  if (!painting_) needsPaint_ = true;
}

void ScriptDialog::Paint(const ResourceScript& resources) {
  // Cleared before OnPaint, while painting_ makes Invalidate do nothing during the call. A
  // procedure that invalidates as it paints therefore does not ask for another paint without end.
  needsPaint_ = false;
  ScriptPainter painter(resources);
  painting_ = true;
  proc_.OnPaint(*this, painter);
  painting_ = false;
  lastPaint_ = painter.TakeOps();
}

void ScriptDialog::MoveFocus(ControlState* to) {
  const int target = IndexOf(to);
  // Moving to the control that already has the focus sends no notifications, and neither does
  // clearing a focus that is not there.
  if (target == focus_) return;
  if (focus_ >= 0) {
    ControlState& old = controls_[static_cast<std::size_t>(focus_)];
    // Cleared before the notification, so a handler sees FocusedId() as 0. If it hides or disables
    // the old control, LoseFocusIf finds no match and no second kill-focus code is sent.
    focus_ = -1;
    old.textSelected = false;
    if (const int code = KillFocusCode(old.kind); code >= 0) Notify(old.Id(), code);
  }
  if (!to) return;
  // Set before the notification, so the handler already finds the new control focused.
  focus_ = target;
  if (const int code = SetFocusCode(to->kind); code >= 0) Notify(to->Id(), code);
}

void ScriptDialog::FocusFirstTabStop() {
  // A focus that is already set is kept, and a dialog that has ended gets none.
  if (focus_ >= 0 || ended_) return;
  for (auto& c : controls_) {
    if (c.visible && c.enabled && (c.tmpl->style & style::kTabStop)) {
      MoveFocus(&c);
      return;
    }
  }
}

// Does not check the row: callers keep it from 0 to RowCount() - 1. An attached model takes
// precedence over items.
std::string ControlState::RowText(int row) const {
  const auto at = static_cast<std::size_t>(row);
  return model ? model->RowText(at) : items[at];
}

void ScriptDialog::Notify(int id, int code) {
  // A handler may end the dialog in the middle of a sequence of notifications; the remaining ones
  // are then dropped. OnDestroy does not pass through here and still arrives.
  if (!ended_) proc_.OnCommand(*this, id, code);
}

// Also detaches a model. A combo box loses its text with its rows, but a list box keeps its text,
// which is its window text and not a row.
void ScriptDialog::ResetList(int id) {
  ControlState* c = Find(id);
  if (!c || !c->IsList()) return;
  c->items.clear();
  c->model = nullptr;
  c->selection = -1;
  if (c->kind == ControlKind::kComboBox) {
    c->text.clear();
    c->textSelected = false;
  }
}

void ScriptDialog::SetItems(int id, std::vector<std::string> items) {
  ControlState* c = Find(id);
  if (!c || !c->IsList()) return;
  // Must come before the new rows are stored, as it empties items. It also drops a model, which
  // would otherwise hide them.
  ResetList(id);
  if (c->Sorted()) {
    // Rows that differ only in case keep the order they were given in: b, A, a becomes A, a, b.
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
  }
  c->items = std::move(items);
}

void ScriptDialog::SetListModel(int id, const ListModel* model) {
  ControlState* c = Find(id);
  if (!c || !c->IsList()) return;
  ResetList(id);
  // Only the pointer is kept, so the model must stay alive until the list is reset or given other
  // contents. Its rows are shown in the model's own order, even in a sorted list.
  c->model = model;
}

int ScriptDialog::AddItem(int id, std::string_view text) {
  ControlState* c = Find(id);
  if (!c || !c->IsList()) return -1;
  if (!c->Sorted() || c->model) return InsertItem(id, -1, text);
  // Finds the place after rows that compare equal: adding B to a, b, c gives row 2, between b and
  // c. The binary search needs the rows to be in this order already.
  const auto at = std::upper_bound(c->items.begin(), c->items.end(), text,
                                   [](std::string_view t, const std::string& item) { return LessNoCase(t, item); });
  return InsertItem(id, static_cast<int>(at - c->items.begin()), text);
}

// With a model, the model must gain its row first and this call then reports it: after growing
// from 3 rows to 4, count is 3, so -1 means row 3, the new last one. Without a model the text is
// stored here. Returns the row used, or -1 if it is out of range.
int ScriptDialog::InsertItem(int id, int row, std::string_view text) {
  ControlState* c = Find(id);
  if (!c || !c->IsList()) return -1;
  // A model holds the new row already.
  const int count = c->RowCount() - (c->model ? 1 : 0);
  if (row == -1) row = count;
  if (row < 0 || row > count) return -1;
  if (!c->model) c->items.insert(c->items.begin() + row, std::string(text));
  // The selected row stays selected as rows go in before it.
  if (c->selection >= row) ++c->selection;
  return row;
}

// With a model, the model drops its row first: after shrinking from 4 rows to 3, count is 4, so
// the removed row 3 is still accepted.
void ScriptDialog::DeleteItem(int id, int row) {
  ControlState* c = Find(id);
  // A model has lost the row already.
  const int count = c ? c->RowCount() + (c->model ? 1 : 0) : 0;
  if (!c || !c->IsList() || row < 0 || row >= count) return;
  if (!c->model) c->items.erase(c->items.begin() + row);
  if (c->selection == row) {
    c->selection = -1;
    // Other combo boxes keep their edit text, which can stand without a row.
    if (c->IsDropDownList()) c->text.clear();
  } else if (c->selection > row) {
    --c->selection;
  }
}

int ScriptDialog::ItemCount(int id) const {
  const ControlState* c = Find(id);
  return c && c->IsList() ? c->RowCount() : 0;
}

std::string ScriptDialog::ItemText(int id, int row) const {
  const ControlState* c = Find(id);
  if (!c || !c->IsList() || row < 0 || row >= c->RowCount()) return {};
  return c->RowText(row);
}

int ScriptDialog::GetSelection(int id) const {
  const ControlState* c = Find(id);
  return c && c->IsList() ? c->selection : -1;
}

// A row out of range clears the selection. In a combo box the text follows the selection, so it is
// emptied as well. No notification is sent; UserSelect adds that for the user's choices.
void ScriptDialog::SelectRow(ControlState& c, int row) {
  if (row < 0 || row >= c.RowCount()) row = -1;
  c.selection = row;
  if (c.kind == ControlKind::kComboBox) {
    c.text = row < 0 ? std::string() : c.RowText(row);
    c.textSelected = false;
  }
}

void ScriptDialog::SetSelection(int id, int row) {
  ControlState* c = Find(id);
  if (c && c->IsList()) SelectRow(*c, row);
}

void ScriptDialog::SetHorizontalExtent(int id, int pixels) {
  if (ControlState* c = Find(id)) c->horizontalExtent = pixels;
}

int ScriptDialog::ControlAt(Point p) const {
  // Earlier controls lie above later ones.
  for (const auto& c : controls_) {
    const auto& t = *c.tmpl;
    // The right and bottom edges lie outside: a control at x 10 with width 20 covers 10 to 29.
    // Adjoining controls thus do not share a point.
    if (p.x >= t.x && p.x < t.x + t.cx && p.y >= t.y && p.y < t.y + t.cy) return t.id;
  }
  return 0;
}

Rect ScriptDialog::ControlRect(int id) const {
  const ControlState* c = Find(id);
  if (!c) return {};
  const auto& t = *c->tmpl;
  return {t.x, t.y, t.x + t.cx, t.y + t.cy};
}

Rect ScriptDialog::ClientRect() const { return {0, 0, tmpl_.cx, tmpl_.cy}; }

void ScriptDialog::SetTimer(int timerId, unsigned milliseconds) {
  if (destroyed_) return;
  // Setting an existing id replaces the timer and gives it a new serial, so a firing still pending
  // for the old one is recognised in FireTimer and ignored. With 500 ms set at time 1000 it falls
  // due at 1500.
  timers_[timerId] = TimerState{milliseconds, site_.Now() + milliseconds, site_.NextSerial()};
}

void ScriptDialog::KillTimer(int timerId) { timers_.erase(timerId); }

void ScriptDialog::FireTimer(int timerId, uint64_t serial) {
  const auto it = timers_.find(timerId);
  if (ended_ || it == timers_.end() || it->second.serial != serial) return;
  // A window timer goes on firing until it is killed.
  it->second.due = site_.Now() + it->second.interval;
  // Called last, since OnTimer may kill this timer and so invalidate the iterator used above.
  proc_.OnTimer(*this, timerId);
}

void ScriptDialog::End(int result) {
  // The first result stands; later calls change nothing. The controls and timers remain until
  // Destroy or FinishModal, which send OnDestroy.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  site_.DialogEnded(*this, std::to_string(result));
}

void ScriptDialog::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  timers_.clear();
  // Reported as destroyed only if End has not already reported a result. The flags are set before
  // the calls out, so a nested End or Destroy returns at once.
  if (!ended_) {
    ended_ = true;
    site_.DialogEnded(*this, "destroyed");
  }
  proc_.OnDestroy(*this);
}

// Completes whatever is still open when a modal run is over. After End(1) it only sends OnDestroy;
// after Destroy it does nothing; with neither, it first ends the dialog with the current result_.
void ScriptDialog::FinishModal() {
  if (!ended_) End(result_);
  if (!destroyed_) {
    destroyed_ = true;
    timers_.clear();
    proc_.OnDestroy(*this);
  }
}

void ScriptDialog::UserSelect(ControlState& c, int row) {
  SelectRow(c, row);
  // A combo box reports the change in any case, a list box only if its style has LBS_NOTIFY.
  if (c.kind == ControlKind::kComboBox) {
    Notify(c.Id(), notify::kCbnSelChange);
  } else if (c.tmpl->style & style::kLbsNotify) {
    Notify(c.Id(), notify::kLbnSelChange);
  }
}

void ScriptDialog::UserType(ControlState& c, std::string_view typed) {
  std::string text(c.IsSingleLine() ? FirstLine(typed) : typed);
  ApplyLetterCase(c, text);
  c.textSelected = false;
  if (c.kind == ControlKind::kComboBox) {
    // Typed text is not matched against the rows, so even text equal to a row leaves none
    // selected. The state is complete before the notification, and a handler reads the new text.
    c.selection = -1;
    c.text = std::move(text);
    Notify(c.Id(), notify::kCbnEditChange);
  } else {
    c.text = std::move(text);
    Notify(c.Id(), notify::kEnChange);
  }
}

// One heading line, then one indented line per control in template order, with hidden and disabled
// named only where they apply.
std::vector<std::string> ScriptDialog::Dump() const {
  std::vector<std::string> lines;
  std::string head = "state " + tmpl_.name + " caption=" + QuoteText(caption_) + " focus=";
  head += focus_ >= 0 ? std::to_string(controls_[static_cast<std::size_t>(focus_)].Id()) : "none";
  lines.push_back(std::move(head));
  for (const auto& c : controls_) {
    std::string line = "  " + std::to_string(c.Id()) + " " + KindName(c.kind);
    if (!c.visible) line += " hidden";
    if (!c.enabled) line += " disabled";
    if (c.kind == ControlKind::kPassword) {
      // Only the length of a password is written, so the dump does not reveal it: text=(hidden, 4
      // characters).
      line += " text=(hidden, " + std::to_string(CharacterCount(c.text)) + " characters)";
    } else {
      line += " text=" + QuoteText(c.text);
    }
    if (c.IsList()) {
      line += " sel=" + std::to_string(c.selection) + " items=";
      for (int i = 0, count = c.RowCount(); i < count; ++i) {
        if (i > 0) line += ',';
        line += QuoteText(c.RowText(i));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace ui::script
