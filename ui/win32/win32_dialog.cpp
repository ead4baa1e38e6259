/*
 * Runs a dialog of the program on a Win32 dialog window and its child controls. Messages come in
 * through Procedure, Handle sorts them, and what concerns the program goes to proc_ by way of
 * host_.Dispatch. In the other direction the program acts on controls by template id, and Control
 * turns the id into a cached window handle. Changes made for the program raise programChanges_,
 * which keeps the notifications they cause from coming back to it. Rows shown from a ListModel
 * have an entry in modelLists_; for a combo box that entry also holds the selection and the
 * drop-down list, since the control's own list is empty then.
 */
#include "ui/win32/win32_dialog.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "ui/text_buffer.h"
#include "ui/win32/gdi_painter.h"
#include "ui/win32/model_lists.h"
#include "ui/win32/single_line_paste.h"
#include "ui/win32/win32_host.h"

namespace ui::win32host {
namespace {

// Puts back the text a procedure gave a combo box's edit part when the
// user picked a row, after the combo box itself has shown the row's text.
constexpr UINT kRestoreComboTextMessage = WM_APP + 2;

// The button kind is one number within the style, not a set of flags, so it is masked out and
// compared whole.
bool IsPushButton(const ControlTemplate& t) {
  const uint32_t type = t.style & style::kBsTypeMask;
  return t.cls == ControlClass::kButton && (type == style::kBsPushButton || type == style::kBsDefPushButton);
}

// The program's change of a control: its notifications are not the user's.
class ProgramChange {
 public:
  // A count instead of a flag lets changes nest: an inner guard takes the depth from 1 to 2 and
  // back to 1, and notifications stay muted until the outer one brings it to 0.
  explicit ProgramChange(int& depth) : depth_(depth) { ++depth_; }
  ~ProgramChange() { --depth_; }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  // Refers to the dialog's own counter, so a guard must not outlive the dialog.
  int& depth_;
};

}  // namespace

// The list messages of one class.
struct Win32Dialog::ListMessages {
  // The two tables below fill these by position, so a message added here needs its place in both.
  UINT count, textLength, text, insert, remove, reset, getSelection, setSelection, horizontalExtent, findExact;
};

namespace {
constexpr Win32Dialog::ListMessages kListBoxMessages{LB_GETCOUNT,     LB_GETTEXTLEN, LB_GETTEXT,
                                                     LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                                     LB_GETCURSEL,    LB_SETCURSEL,  LB_SETHORIZONTALEXTENT,
                                                     LB_FINDSTRINGEXACT};
// In step with the table above: each pair takes its row, text or width in the same parameters, so
// code given a ListMessages works on either class.
constexpr Win32Dialog::ListMessages kComboBoxMessages{CB_GETCOUNT,     CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                                      CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                                      CB_GETCURSEL,    CB_SETCURSEL,    CB_SETHORIZONTALEXTENT,
                                                      CB_FINDSTRINGEXACT};
}  // namespace

// Creates no window. window_ is filled in by Procedure when WM_INITDIALOG arrives with this
// object's address as its lParam.
Win32Dialog::Win32Dialog(Win32Host& host, const DialogTemplate& tmpl, DialogProc& proc, Win32Dialog* owner,
                         bool modal)
    : host_(host), template_(tmpl), proc_(proc), owner_(owner), modal_(modal) {}

Win32Dialog::~Win32Dialog() {
  // The program's objects may be gone: the window goes without telling them.
  detached_ = true;
  // DestroyWindow sends WM_DESTROY and WM_NCDESTROY to Procedure before it returns. detached_
  // stops the first one there, while the second still clears window_ and the cached handles.
  if (window_ != nullptr) DestroyWindow(window_);
  // The brushes go after the window, which may paint with them until it is destroyed.
  for (auto& [colour, brush] : brushes_) DeleteObject(brush);
}

// ---------------------------------------------------------------------------
// Messages

INT_PTR CALLBACK Win32Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Dialog* dialog = nullptr;
  // The object's address is kept in DWLP_USER for the messages that follow. Those that come before
  // WM_INITDIALOG, such as WM_SETFONT, find null there and get the default handling.
  if (message == WM_INITDIALOG) {
    dialog = reinterpret_cast<Win32Dialog*>(lParam);
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    dialog->window_ = window;
  } else {
    dialog = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  }
  if (dialog == nullptr) return FALSE;
  // The object can outlive its window, so the last message cuts the link both ways: DWLP_USER no
  // longer leads here, and window_ and the cached control handles are dropped. This is tested
  // before detached_ so that it also happens while the destructor runs.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, DWLP_USER, 0);
    dialog->window_ = nullptr;
    dialog->destroyed_ = true;
    dialog->controls_.clear();
    return FALSE;
  }
  if (dialog->detached_) return FALSE;
  return dialog->Handle(message, wParam, lParam);
}

// TRUE tells the dialog manager that the message is dealt with; a result of the message's own has
// to be put in DWLP_MSGRESULT first. WM_INITDIALOG, the WM_CTLCOLOR messages, WM_CHARTOITEM and
// WM_VKEYTOITEM are exceptions: for them the returned value is itself the result.
INT_PTR Win32Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      // A menu or an accelerator sends no window handle, so the lookup is made for control
      // notifications alone; 0 means the sender is not one of the drop-down lists.
      if (const int combo = lParam != 0 ? ComboOfDropDown(reinterpret_cast<HWND>(lParam)) : 0) {
        // A key moved the selection in a combo box's drop-down list.
        if (HIWORD(wParam) == LBN_SELCHANGE) {
          const LRESULT row = SendMessageA(reinterpret_cast<HWND>(lParam), LB_GETCURSEL, 0, 0);
          ChooseComboRow(combo, row < 0 ? -1 : static_cast<int>(row));
        }
        // The list's other codes end here too. Passed on, its id would be taken for that of a
        // control in the template.
        return TRUE;
      }
      OnCommandMessage(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      // The coordinates are signed, as a captured mouse can be left of or above the client area:
      // -5 arrives as the word 65531 and is -5 again only after the cast to short.
      const Point at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const MouseButton button = message == WM_LBUTTONDOWN ? MouseButton::kLeft : MouseButton::kRight;
      host_.Dispatch([&] { proc_.OnMouseDown(*this, button, at); });
      return TRUE;
    }
    case WM_KEYDOWN: {
      const int key = static_cast<int>(wParam);
      host_.Dispatch([&] { proc_.OnKey(*this, key); });
      return TRUE;
    }
    case WM_PAINT:
      Paint();
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return OnCtlColorMessage(message, reinterpret_cast<HDC>(wParam));
    case WM_TIMER: {
      const int timer = static_cast<int>(wParam);
      host_.Dispatch([&] { proc_.OnTimer(*this, timer); });
      return TRUE;
    }
    case WM_CLOSE:
      HandleClose();
      return TRUE;
    case WM_SETFOCUS:
      // TRUE skips the default handling, which would pass the focus on to a control. DropFocusFrom
      // raises the flag just around its own call.
      return keepFocusOnDialog_ ? TRUE : FALSE;
    case WM_SETCURSOR:
      // Windows asks again as the mouse moves, and without an answer the window under it would put
      // its own cursor back. The TRUE in DWLP_MSGRESULT ends the search for a cursor here.
      if (const HCURSOR cursor = host_.ProgramCursor()) {
        ::SetCursor(cursor);
        SetWindowLongPtrA(window_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // Set before the procedure hears of it, so OnDestroy finds the dialog marked as gone
      // although window_ keeps its handle until WM_NCDESTROY.
      destroyed_ = true;
      host_.Dispatch([this] { proc_.OnDestroy(*this); });
      return TRUE;
    case kRestoreComboTextMessage:
      RestoreComboText(static_cast<int>(wParam));
      return TRUE;
    case WM_DRAWITEM:
      return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
      return OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_CHARTOITEM: {
      // A key typed in an owner-data list box finds a row as in an
      // ordinary one; the result goes back as it stands.
      const ModelList* list = ModelOf(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
      // -1 leaves the key to the list box's own handling.
      if (list == nullptr) return -1;
      return RowStartingWith(*list->model, static_cast<short>(HIWORD(wParam)), static_cast<char>(LOWORD(wParam)));
    }
    case WM_VKEYTOITEM:
      return -1;  // the list box's own handling of the key
    default:
      return FALSE;
  }
}

BOOL Win32Dialog::OnInitDialog() {
  initialised_ = true;
  if (const HICON icon = host_.ApplicationIcon()) {
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  for (const ControlTemplate& t : template_.controls) {
    if (!SingleLine(t.id)) continue;
    HWND field = GetDlgItem(window_, t.id);
    if (t.cls == ControlClass::kComboBox) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      // The edit part is a child window of the combo box and the one that receives WM_PASTE.
      // cbSize has to be set before the call; if it fails, field becomes null, which
      // PasteFirstLineOnly ignores.
      field = GetComboBoxInfo(field, &info) ? info.hwndItem : nullptr;
    }
    PasteFirstLineOnly(field);
  }
  // While this is up, SetFocus records in focusGivenInInit_ that the procedure chose a control.
  // The FALSE returned below then makes the dialog manager leave the focus there.
  initialising_ = true;
  host_.Dispatch([this] { proc_.OnInit(*this); });
  initialising_ = false;
  // The procedure may have ended the dialog from within OnInit.
  if (!Alive()) return FALSE;
  // Comes after OnInit because the choice depends on which buttons the procedure left on show.
  UpdateDefaultButton();
  // TRUE: the dialog manager gives the focus to the first tab stop.
  return focusGivenInInit_ ? FALSE : TRUE;
}

bool Win32Dialog::PassesNotification(const ControlTemplate& control, int code) const {
  // What the other hosts send; the system's extra codes (EN_UPDATE,
  // CBN_DROPDOWN, ...) reach no procedure.
  using namespace notify;
  switch (control.cls) {
    case ControlClass::kButton: return code == kBnClicked;
    case ControlClass::kEdit: return code == kEnSetFocus || code == kEnKillFocus || code == kEnChange;
    case ControlClass::kListBox:
      return code == kLbnSelChange || code == kLbnDblClk || code == kLbnSetFocus || code == kLbnKillFocus;
    case ControlClass::kComboBox:
      return code == kCbnSelChange || code == kCbnDblClk || code == kCbnSetFocus || code == kCbnKillFocus ||
             code == kCbnEditChange;
    case ControlClass::kStatic: return false;
  }
  return false;
}

// Works in a fixed order: first the host's own record of a model's combo box, which is kept up
// even for codes the program never sees, then the filter, then the edit part, then the procedure.
// A command without a sending control, or with an id the template does not know, has no control
// here and is passed on unfiltered, even during a program change.
void Win32Dialog::OnCommandMessage(int id, int code, HWND from) {
  if (!Alive()) return;
  const ControlTemplate* control = from != nullptr ? TemplateOf(id) : nullptr;
  if (control != nullptr && control->cls == ControlClass::kComboBox && modelLists_.contains(id)) {
    // The user's typing leaves no row chosen, as in a combo box whose
    // list holds the rows.
    if ((code == CBN_EDITCHANGE || code == CBN_EDITUPDATE) && programChanges_ == 0) modelLists_[id].selection = -1;
    // Known from its notifications, not asked of the system at each change.
    if (code == CBN_SETFOCUS) modelLists_[id].focused = true;
    // The list closes as the focus leaves, as a combo box's own does.
    if (code == CBN_KILLFOCUS) {
      modelLists_[id].focused = false;
      ShowDropDown(id, false);
    }
  }
  if (control != nullptr) {
    if (programChanges_ > 0 || !PassesNotification(*control, code)) return;
  }
  // A combo box without an edit part needs none of this, as it has no text apart from its chosen
  // row.
  const bool pickedInCombo =
      control != nullptr && control->cls == ControlClass::kComboBox && code == notify::kCbnSelChange && HasEditPart(id);
  if (pickedInCombo) {
    // The edit part shows the chosen row when the procedure hears of it,
    // as it does afterwards.
    const int row = GetSelection(id);
    if (row >= 0) {
      ProgramChange change(programChanges_);
      SetWindowTextA(from, ItemText(id, row).c_str());
    }
  }
  host_.Dispatch([&] { proc_.OnCommand(*this, id, code); });
  if (pickedInCombo && Alive()) {
    // -1 as a size_t is the largest value there is, so the text is kept uncut.
    comboTexts_[id] = GetText(id, static_cast<std::size_t>(-1));
    // Posted, not sent, so that it is handled after the combo box has finished with the pick and
    // written the row's text itself.
    PostMessageA(window_, kRestoreComboTextMessage, static_cast<WPARAM>(id), 0);
  }
}

// Takes the text out of comboTexts_ as it uses it. If two picks come before the first message is
// handled, the entry holds the later text: the first message restores that one and the second
// finds nothing to do.
void Win32Dialog::RestoreComboText(int id) {
  const auto kept = comboTexts_.find(id);
  if (kept == comboTexts_.end() || !Alive()) return;
  // Copied first, because erasing the entry destroys its string.
  const std::string text = kept->second;
  comboTexts_.erase(kept);
  const HWND combo = Control(id);
  if (combo == nullptr || WindowText(combo) == text) return;
  ProgramChange change(programChanges_);
  SetWindowTextA(combo, text.c_str());
}

// Without a colour from the procedure the answer is FALSE and the system's colours stand.
// Otherwise the returned brush fills the background, and SetBkColor gives the cells behind the
// text the same colour, which would otherwise show as boxes. PaintModelRow comes through here as
// well for the background of its rows.
INT_PTR Win32Dialog::OnCtlColorMessage(UINT message, HDC dc) {
  CtlColorKind kind = CtlColorKind::kOther;
  switch (message) {
    case WM_CTLCOLORDLG: kind = CtlColorKind::kDialog; break;
    case WM_CTLCOLORSTATIC: kind = CtlColorKind::kStatic; break;
    case WM_CTLCOLORBTN: kind = CtlColorKind::kButton; break;
    case WM_CTLCOLOREDIT: kind = CtlColorKind::kEdit; break;
    case WM_CTLCOLORLISTBOX: kind = CtlColorKind::kListBox; break;
    default: break;
  }
  std::optional<Rgb> colour;
  // The lambda writes to a local variable that is read on the next line, so this relies on
  // Dispatch running it before it returns.
  host_.Dispatch([&] { colour = proc_.OnCtlColor(*this, kind); });
  if (!colour) return FALSE;
  SetBkColor(dc, ToColorRef(*colour));
  return reinterpret_cast<INT_PTR>(BrushFor(*colour));
}

// Windows does not free a brush returned for a WM_CTLCOLOR message, so a new one each time would
// use up GDI handles. One per colour is kept until the destructor. A new key starts as null, and a
// creation that failed leaves null, so it is tried again at the next request.
HBRUSH Win32Dialog::BrushFor(Rgb colour) {
  const uint32_t key = ToColorRef(colour);
  HBRUSH& brush = brushes_[key];
  if (brush == nullptr) brush = CreateSolidBrush(key);
  return brush;
}

void Win32Dialog::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it Windows would send WM_PAINT again and
  // again.
  const HDC dc = BeginPaint(window_, &paint);
  painting_ = true;
  {
    // The inner block ends the painter's life before EndPaint gives back the device context it
    // draws on.
    GdiPainter painter(dc, host_);
    host_.Dispatch([&] { proc_.OnPaint(*this, painter); });
  }
  painting_ = false;
  // The procedure may have destroyed the window while painting, in which case WM_NCDESTROY has set
  // window_ to null.
  if (window_ != nullptr) EndPaint(window_, &paint);
}

void Win32Dialog::HandleClose() {
  bool handled = false;
  host_.Dispatch([&] { handled = proc_.OnClose(*this); });
  // A close the procedure does not handle becomes a click on Cancel. The null window keeps it
  // clear of the notification filter, so it arrives even if the template has no such button.
  if (!handled) OnCommandMessage(kIdCancel, notify::kBnClicked, nullptr);
}

// ---------------------------------------------------------------------------
// Controls by id

HWND Win32Dialog::Control(int id) const {
  // An id outside the template gives null even if such a window exists. Callers that get a handle
  // may therefore use TemplateOf(id) without a null check.
  if (!Alive() || TemplateOf(id) == nullptr) return nullptr;
  // Looked up once: finding a child by its id lists the dialog's children
  // anew each time (under Wine a round trip to its server). Only the host
  // replaces a control, and it keeps this up to date.
  const auto known = controls_.find(id);
  if (known != controls_.end()) return known->second;
  const HWND control = GetDlgItem(window_, id);
  // A miss is not remembered, so the control is looked for again at the next call.
  if (control != nullptr) controls_.emplace(id, control);
  return control;
}

const ControlTemplate* Win32Dialog::TemplateOf(int id) const { return template_.Find(id); }

// Null stands both for an unknown id and for a control without rows, so the list methods need one
// test for the two cases.
const Win32Dialog::ListMessages* Win32Dialog::ListOf(int id) const {
  const ControlTemplate* t = TemplateOf(id);
  if (t == nullptr) return nullptr;
  if (t->cls == ControlClass::kListBox) return &kListBoxMessages;
  if (t->cls == ControlClass::kComboBox) return &kComboBoxMessages;
  return nullptr;
}

// Asked of the template and not of the window, because ReplaceListBox takes LBS_SORT off a list
// box that shows a model.
bool Win32Dialog::Sorted(int id) const {
  const ControlTemplate* t = TemplateOf(id);
  if (t == nullptr) return false;
  if (t->cls == ControlClass::kListBox) return (t->style & style::kLbsSort) != 0;
  return t->cls == ControlClass::kComboBox && (t->style & style::kCbsSort) != 0;
}

// The type is compared whole under its mask: in Windows CBS_DROPDOWNLIST is 3, which has the bits
// of both CBS_SIMPLE (1) and CBS_DROPDOWN (2), so testing single bits could not tell them apart.
bool Win32Dialog::HasEditPart(int id) const {
  const ControlTemplate* t = TemplateOf(id);
  return t != nullptr && t->cls == ControlClass::kComboBox &&
         (t->style & style::kCbsTypeMask) != style::kCbsDropDownList;
}

bool Win32Dialog::SingleLine(int id) const {
  const ControlTemplate* t = TemplateOf(id);
  if (t == nullptr) return false;
  if (t->cls == ControlClass::kEdit) return (t->style & style::kEsMultiline) == 0;
  return HasEditPart(id);
}

std::string Win32Dialog::WindowText(HWND window) const {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // One byte more for the NUL that GetWindowTextA writes: "abc" has length 3, the buffer holds 4,
  // and the resize to the 3 characters copied drops the NUL. The reported length can be more than
  // the real one, so the copied count decides.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

bool Win32Dialog::HasControl(int id) const { return Control(id) != nullptr; }

void Win32Dialog::SetCaption(std::string_view text) {
  if (Alive()) SetWindowTextA(window_, std::string(text).c_str());
}

std::string Win32Dialog::GetText(int id, std::size_t limit) const {
  const HWND control = Control(id);
  if (control == nullptr) return {};
  const std::string text = WindowText(control);
  return LimitText(SingleLine(id) ? FirstLine(text) : std::string_view(text), limit);
}

void Win32Dialog::SetText(int id, std::string_view text) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  // While this lives, the change notice sent from within SetWindowTextA does not reach the
  // procedure, and a model's combo box keeps its chosen row instead of treating the new text as
  // typing.
  ProgramChange change(programChanges_);
  const ControlTemplate& t = *TemplateOf(id);
  if (t.cls == ControlClass::kComboBox && !HasEditPart(id)) {
    // Without an edit part the text can only be one of the rows.
    const LRESULT row = SendMessageA(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(std::string(text).c_str()));
    // The search ignores case and, started at -1, covers the whole list. A text that matches no
    // row leaves the selection as it was.
    if (row >= 0) SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    return;
  }
  const std::string shown(SingleLine(id) ? FirstLine(text) : text);
  // The same text again changes nothing the program can see; setting it
  // would repaint the field and send its notifications.
  if (WindowText(control) == shown) return;
  SetWindowTextA(control, shown.c_str());
}

void Win32Dialog::DropFocusFrom(HWND control) {
  // The focus stays with the dialog itself, as Windows leaves it.
  const HWND focus = GetFocus();
  // The focus may be in a child of the control, such as a combo box's edit part, so descendants
  // count as well. It is null when no window of this thread has the focus.
  if (focus == nullptr || (focus != control && !IsChild(control, focus))) return;
  // The dialog manager would hand the focus straight back to the control
  // it saved: this once the dialog keeps it.
  keepFocusOnDialog_ = true;
  ::SetFocus(window_);
  keepFocusOnDialog_ = false;
}

void Win32Dialog::Show(int id, bool show) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  // Done before hiding, since a hidden control would keep the focus and go on taking the keys.
  if (!show) DropFocusFrom(control);
  ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
  // Showing or hiding a push button can change which default button is on show.
  if (IsPushButton(*TemplateOf(id))) UpdateDefaultButton();
}

bool Win32Dialog::IsVisible(int id) const {
  const HWND control = Control(id);
  // Reads the control's own style bit. IsWindowVisible would also ask about the parents and say no
  // for all controls while the dialog itself is not yet shown.
  return control != nullptr && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Dialog::Enable(int id, bool enable) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  if (!enable) DropFocusFrom(control);
  EnableWindow(control, enable ? TRUE : FALSE);
}

bool Win32Dialog::IsEnabled(int id) const {
  const HWND control = Control(id);
  return control != nullptr && IsWindowEnabled(control);
}

void Win32Dialog::SetFocus(int id) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  if (initialising_) focusGivenInInit_ = true;
  ::SetFocus(control);
}

void Win32Dialog::SelectAllText(int id) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  const ControlTemplate& t = *TemplateOf(id);
  if (t.cls == ControlClass::kEdit) {
    SendMessageA(control, EM_SETSEL, 0, -1);
  } else if (HasEditPart(id)) {
    // The start goes in the low word and the end in the high word; an end of -1 selects up to the
    // last character.
    SendMessageA(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }
}

// ---------------------------------------------------------------------------
// Lists

int Win32Dialog::SortedRow(HWND list, const ListMessages& messages, std::string_view text) const {
  // After the rows that sort equal, as the other hosts place it; the
  // system's own sort (LB_ADDSTRING) orders by locale rules instead.
  int low = 0;
  int high = static_cast<int>(SendMessageA(list, messages.count, 0, 0));
  // Needs the rows to be in case-blind order already. With "a", "B", "b", "c" and the text "b",
  // middle is 2 and not less, so low becomes 3; row 3 ("c") sorts after the text, so high becomes
  // 3, and the new row goes in at 3.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (platform::ascii::LessNoCase(text, ItemTextOf(list, messages, middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

std::string Win32Dialog::ItemTextOf(HWND list, const ListMessages& messages, int row) const {
  // A row that does not exist gives LB_ERR or CB_ERR, both -1, and so an empty text. The buffer
  // below has room for the NUL, which the returned count leaves out.
  const LRESULT length = SendMessageA(list, messages.textLength, static_cast<WPARAM>(row), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT got = SendMessageA(list, messages.text, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  return text;
}

// An entry counts only while its control can be reached, which is what lets ModelCombo use
// TemplateOf(id) unchecked.
const Win32Dialog::ModelList* Win32Dialog::ModelOf(int id) const {
  const auto list = modelLists_.find(id);
  return list != modelLists_.end() && Control(id) != nullptr ? &list->second : nullptr;
}

// Tells the two kinds of model list apart. A list box keeps row count and selection in its window
// even with a model, whereas for a combo box the count is the model's and the selection is in the
// entry, so the list methods branch on this.
const Win32Dialog::ModelList* Win32Dialog::ModelCombo(int id) const {
  const ModelList* list = ModelOf(id);
  return list != nullptr && TemplateOf(id)->cls == ControlClass::kComboBox ? list : nullptr;
}

int Win32Dialog::ComboOfDropDown(HWND list) const {
  for (const auto& [id, model] : modelLists_) {
    // The null test matters because a combo box whose list has not been made yet has a null
    // dropDown and would match a null handle.
    if (model.dropDown == list && list != nullptr) return id;
  }
  return 0;
}

// For a model's combo box this is null until SyncedDropDown has made the list for the first time.
HWND Win32Dialog::DropDownListOf(int id) const {
  if (const ModelList* combo = ModelCombo(id)) return combo->dropDown;
  const HWND control = Control(id);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return control != nullptr && GetComboBoxInfo(control, &info) ? info.hwndList : nullptr;
}

bool Win32Dialog::TakesModel(int id) const {
  const ControlTemplate* t = TemplateOf(id);
  if (t == nullptr) return false;
  // A simple combo box shows its list all the time, and a drop-down list
  // shows the chosen row's text from it: those take a copy.
  return t->cls == ControlClass::kListBox ||
         (t->cls == ControlClass::kComboBox && (t->style & style::kCbsTypeMask) == style::kCbsDropDown);
}

void Win32Dialog::SetListModel(int id, const ListModel* model) {
  const HWND list = Control(id);
  if (model == nullptr || list == nullptr || !TakesModel(id)) {
    Dialog::SetListModel(id, model);
    return;
  }
  ProgramChange change(programChanges_);
  if (TemplateOf(id)->cls == ControlClass::kListBox) {
    HWND shown = list;
    // Only the first model replaces the window; a later one is shown in the owner-data list box
    // that is already there.
    if (!modelLists_.contains(id)) {
      shown = ReplaceListBox(list, kOwnerDataListBits, TextRowHeight(list));
      // ReplaceListBox destroys the old window, so the cached handle has to change with it, or
      // Control would go on returning a dead one.
      controls_[id] = shown;
    }
    // The model is in place before the row count changes, because painting the rows comes back
    // through OnDrawItem to this entry.
    modelLists_[id] = ModelList{model};
    SendMessageA(shown, LB_RESETCONTENT, 0, 0);
    SendMessageA(shown, LB_SETCOUNT, model->RowCount(), 0);
    InvalidateRect(shown, nullptr, TRUE);
    return;
  }
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  SetWindowTextA(list, "");
  // Closes a list still open on the former model before the entry changes under it. For a combo
  // box without a model it does nothing.
  ShowDropDown(id, false);
  // Has to be asked before the next line, whose operator[] creates a missing entry.
  const bool taken = modelLists_.contains(id);
  ModelList& combo = modelLists_[id];
  combo.model = model;
  combo.selection = -1;
  if (!taken) {
    // Later changes of focus are learned from CBN_SETFOCUS and CBN_KILLFOCUS, so a focus already
    // in the box has to be read once here.
    const HWND focus = GetFocus();
    combo.focused = focus != nullptr && IsChild(list, focus);
  }
  if (!taken) TakeOverDropDown(list, id, *this);
}

// The list goes back to holding rows of its own.
void Win32Dialog::DropModel(int id) {
  const auto list = modelLists_.find(id);
  if (list == modelLists_.end()) return;
  const HWND control = Control(id);
  if (control != nullptr && TemplateOf(id)->cls == ControlClass::kComboBox) {
    // Done while the entry still exists, as ShowDropDown finds the list through it.
    ShowDropDown(id, false);
    if (list->second.dropDown != nullptr) DestroyWindow(list->second.dropDown);
    GiveBackDropDown(control, id);
  }
  modelLists_.erase(list);
  if (control != nullptr && TemplateOf(id)->cls == ControlClass::kListBox) {
    ProgramChange change(programChanges_);
    // The template's style brings back the kind bits that were taken off, such as LBS_SORT. The
    // replacement starts without rows, and ResetList and SetItems fetch its handle anew after
    // this.
    controls_[id] = ReplaceListBox(control, TemplateOf(id)->style & kListKindBits, TextRowHeight(control));
  }
}

bool Win32Dialog::IsDroppedDown(int id) const {
  const ModelList* combo = ModelCombo(id);
  return combo != nullptr && combo->droppedDown;
}

// Makes the list when it is first needed and brings its row count and mark into line with the
// model and the entry. It is called as the list opens, when a key steps through the closed box,
// and when rows or selection change while the list is open.
HWND Win32Dialog::SyncedDropDown(int id) {
  const HWND control = Control(id);
  const auto found = modelLists_.find(id);
  if (control == nullptr || found == modelLists_.end()) return nullptr;
  ModelList& combo = found->second;
  if (combo.dropDown == nullptr) {
    // Index 0 asks for the height of the list's rows; -1 would ask for that of the selection
    // field. On an error the font's height is used instead.
    const LRESULT height = SendMessageA(control, CB_GETITEMHEIGHT, 0, 0);
    combo.dropDown = MakeDropDownList(control, id, *this, height > 0 ? static_cast<int>(height) : TextRowHeight(control));
    if (combo.dropDown == nullptr) return nullptr;
  }
  // The rows came and went while the list was not shown: only their count
  // and the chosen row are the list's.
  const auto rows = static_cast<LRESULT>(combo.model->RowCount());
  // The count goes before the selection, because LB_SETCURSEL refuses a row beyond the count:
  // after growth from 3 rows to 10, row 7 could not be marked otherwise. Neither message causes an
  // LBN_SELCHANGE, so this does not lead back into ChooseComboRow.
  if (SendMessageA(combo.dropDown, LB_GETCOUNT, 0, 0) != rows) SendMessageA(combo.dropDown, LB_SETCOUNT, rows, 0);
  if (SendMessageA(combo.dropDown, LB_GETCURSEL, 0, 0) != combo.selection) {
    SendMessageA(combo.dropDown, LB_SETCURSEL, static_cast<WPARAM>(combo.selection), 0);
  }
  return combo.dropDown;
}

void Win32Dialog::ShowDropDown(int id, bool show) {
  const auto found = modelLists_.find(id);
  const HWND control = Control(id);
  // A request for the state the list is already in ends here, so closing twice sends CBN_CLOSEUP
  // once.
  if (found == modelLists_.end() || control == nullptr || found->second.droppedDown == show || !Alive()) return;
  const auto notify = [&](int code) {
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
  };
  if (show) {
    notify(CBN_DROPDOWN);
    const HWND list = SyncedDropDown(id);
    // droppedDown is still false at this point, so the next request tries again.
    if (list == nullptr) return;
    found->second.droppedDown = true;
    // The chosen row at the top, as the combo box drops its own list.
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(found->second.selection, 0)), 0);
    InvalidateRect(list, nullptr, TRUE);
    // The count is capped at the largest int before the cast, as a greater one could turn
    // negative.
    DropList(control, list, static_cast<int>(std::min<std::size_t>(found->second.model->RowCount(), 0x7FFFFFFF)));
    return;
  }
  // Closed before it is hidden: the list's losing the mouse then closes nothing.
  found->second.droppedDown = false;
  HideList(found->second.dropDown);
  notify(CBN_CLOSEUP);
  notify(CBN_SELENDCANCEL);
}

void Win32Dialog::DropDownKey(int id, UINT key) {
  const bool open = IsDroppedDown(id);
  if (key == VK_F4) {
    ShowDropDown(id, !open);
    return;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Enter takes the row the mouse marked; Escape leaves the chosen one.
    const auto found = modelLists_.find(id);
    if (found == modelLists_.end() || !open) return;
    const LRESULT marked = SendMessageA(found->second.dropDown, LB_GETCURSEL, 0, 0);
    ShowDropDown(id, false);
    // Enter on the row that is already chosen just closes the list, without a CBN_SELCHANGE.
    if (key == VK_RETURN && marked >= 0 && marked != found->second.selection) ChooseComboRow(id, static_cast<int>(marked));
    return;
  }
  // The list box moves from the chosen row (or the one the mouse marked)
  // as in a combo box's own list, and tells of a new one (LBN_SELCHANGE).
  const HWND list = open ? modelLists_[id].dropDown : SyncedDropDown(id);
  // The whole step runs before this returns. With row 2 of a longer closed list chosen, VK_DOWN
  // moves the list box to row 3, its LBN_SELCHANGE comes to Handle, and that calls
  // ChooseComboRow(id, 3).
  if (list != nullptr) SendMessageA(list, WM_KEYDOWN, key, 0);
}

void Win32Dialog::DropDownRowPicked(int id, int row) {
  const auto found = modelLists_.find(id);
  if (found == modelLists_.end()) return;
  const int chosen = found->second.selection;
  ShowDropDown(id, false);
  // Picking the chosen row again closes the list and tells the program nothing.
  if (row != chosen) ChooseComboRow(id, row);
}

bool Win32Dialog::DropDownWheel(int id, WPARAM wParam, LPARAM lParam) {
  if (!IsDroppedDown(id)) return false;
  SendMessageA(modelLists_[id].dropDown, WM_MOUSEWHEEL, wParam, lParam);
  return true;
}

// Carries out the user's choice, by key or by mouse. The entry changes first, so the procedure
// already finds the new row when it asks GetSelection. A row of -1 has an empty text and so clears
// the edit part.
void Win32Dialog::ChooseComboRow(int id, int row) {
  const auto found = modelLists_.find(id);
  const HWND control = Control(id);
  if (found == modelLists_.end() || control == nullptr) return;
  found->second.selection = row;
  {
    // The edit part shows the row, all of it selected, as the combo box shows its own.
    ProgramChange change(programChanges_);
    const std::string text = ItemText(id, row);
    if (WindowText(control) != text) SetWindowTextA(control, text.c_str());
    SendMessageA(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }
  // Sent after the block has ended: with the guard still alive, OnCommandMessage would drop the
  // notification.
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
}

INT_PTR Win32Dialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_LISTBOX) return FALSE;
  const int combo = ComboOfDropDown(item.hwndItem);
  // A drop-down list is known by its window handle, an ordinary list box by its control id, so the
  // handle is tried first.
  const ModelList* list = ModelOf(combo != 0 ? combo : static_cast<int>(item.CtlID));
  if (list == nullptr) return FALSE;
  PaintModelRow(item, *list->model, window_);
  SetWindowLongPtrA(window_, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

INT_PTR Win32Dialog::OnMeasureItem(MEASUREITEMSTRUCT& item) {
  // Answers only while MakeMeasuredListBox is creating a list box. At other times the measured
  // height is 0 and the default stands.
  if (item.CtlType != ODT_LISTBOX || MeasuredRowHeight() <= 0) return FALSE;
  item.itemHeight = static_cast<UINT>(MeasuredRowHeight());
  SetWindowLongPtrA(window_, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

void Win32Dialog::ResetList(int id) {
  const ListMessages* messages = ListOf(id);
  if (messages == nullptr || Control(id) == nullptr) return;
  DropModel(id);
  ProgramChange change(programChanges_);
  // Fetched after DropModel, which may have put a new window in the place of the old one.
  const HWND list = Control(id);
  SendMessageA(list, messages->reset, 0, 0);
  if (HasEditPart(id)) SetWindowTextA(list, "");
}

void Win32Dialog::SetItems(int id, std::vector<std::string> items) {
  const ListMessages* messages = ListOf(id);
  if (messages == nullptr || Control(id) == nullptr) return;
  DropModel(id);
  const HWND list = Control(id);
  if (Sorted(id)) {
    // The insert messages keep the order they are given, so sorting is done here. Rows equal but
    // for case stay in the order they came, "b", "A", "B", "a" becoming "A", "a", "b", "B", which
    // agrees with AddItem placing a row after its equals.
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string& a, const std::string& b) { return platform::ascii::LessNoCase(a, b); });
  }
  ProgramChange change(programChanges_);
  // Drawing is off while the rows go in, so the control does not repaint for each of them; the
  // InvalidateRect at the end paints them together.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, messages->reset, 0, 0);
  if (HasEditPart(id)) SetWindowTextA(list, "");
  for (const std::string& item : items) {
    SendMessageA(list, messages->insert, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int Win32Dialog::AddItem(int id, std::string_view text) {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return -1;
  // A model's rows come in the model's order.
  if (ModelOf(id) != nullptr) return InsertItem(id, -1, text);
  const int row = Sorted(id) ? SortedRow(list, *messages, text) : -1;
  ProgramChange change(programChanges_);
  const LRESULT at = SendMessageA(list, messages->insert, static_cast<WPARAM>(row),
                                  reinterpret_cast<LPARAM>(std::string(text).c_str()));
  // LB_ERR (-1) and LB_ERRSPACE (-2) both reach the caller as -1.
  return at < 0 ? -1 : static_cast<int>(at);
}

int Win32Dialog::InsertItem(int id, int row, std::string_view text) {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return -1;
  if (ModelCombo(id) != nullptr) {
    // The model has the row already: the host's selection follows it.
    const int count = ItemCount(id);
    // The count includes the new row here: of 5 rows, the last is row 4, and that is what -1
    // stands for.
    if (row == -1) row = count - 1;
    if (row < 0 || row >= count) return -1;
    ModelList& combo = modelLists_[id];
    // With row 2 chosen, a row inserted at 2 moves the selection to 3, and one inserted at 3
    // leaves it. No selection (-1) is below any valid row and stays.
    if (combo.selection >= row) ++combo.selection;
    if (combo.droppedDown) InvalidateRect(SyncedDropDown(id), nullptr, TRUE);
    return row;
  }
  const int count = ItemCount(id);
  // The control does not hold the new row yet, so the count itself is a valid place: with 5 rows,
  // -1 means row 5, behind the last.
  if (row == -1) row = count;
  if (row < 0 || row > count) return -1;
  ProgramChange change(programChanges_);
  // LB_INSERTSTRING and CB_INSERTSTRING place the row where asked, sorted list or not.
  const LRESULT at = SendMessageA(list, messages->insert, static_cast<WPARAM>(row),
                                  reinterpret_cast<LPARAM>(std::string(text).c_str()));
  return at < 0 ? -1 : static_cast<int>(at);
}

void Win32Dialog::DeleteItem(int id, int row) {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return;
  if (ModelCombo(id) != nullptr) {
    // The model has lost the row already; as in a combo box's own list,
    // the selection goes with its row and the edit part keeps its text.
    if (row < 0 || row > ItemCount(id)) return;
    // The model's count is already one less, so row may equal it, as when row 4 of 5 goes. With
    // row 3 chosen, deleting row 1 makes it 2, deleting row 3 makes it -1, and deleting row 4
    // changes nothing.
    ModelList& combo = modelLists_[id];
    if (combo.selection == row) {
      combo.selection = -1;
    } else if (combo.selection > row) {
      --combo.selection;
    }
    if (combo.droppedDown) InvalidateRect(SyncedDropDown(id), nullptr, TRUE);
    return;
  }
  // The control still holds the row that is to go, so here it has to be below the count.
  if (row < 0 || row >= ItemCount(id)) return;
  ProgramChange change(programChanges_);
  SendMessageA(list, messages->remove, static_cast<WPARAM>(row), 0);
}

int Win32Dialog::ItemCount(int id) const {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return 0;
  // The combo box's own list is empty while it shows a model, so asking the control would give 0.
  if (const ModelList* combo = ModelCombo(id)) return static_cast<int>(combo->model->RowCount());
  return std::max(0, static_cast<int>(SendMessageA(list, messages->count, 0, 0)));
}

std::string Win32Dialog::ItemText(int id, int row) const {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr || row < 0 || row >= ItemCount(id)) return {};
  if (const ModelList* model = ModelOf(id)) {
    // For a list box, row was checked against the window's count, which can differ from the
    // model's until InsertItem or DeleteItem has been called. The model is asked only for a row it
    // has.
    if (static_cast<std::size_t>(row) < model->model->RowCount()) return model->model->RowText(static_cast<std::size_t>(row));
  }
  return ItemTextOf(list, *messages, row);
}

int Win32Dialog::GetSelection(int id) const {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return -1;
  if (const ModelList* combo = ModelCombo(id)) return combo->selection;
  const LRESULT row = SendMessageA(list, messages->getSelection, 0, 0);
  return row < 0 ? -1 : static_cast<int>(row);
}

void Win32Dialog::SetSelection(int id, int row) {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return;
  // A row out of range clears the selection instead of leaving the old one, as -1 does in
  // LB_SETCURSEL and CB_SETCURSEL.
  if (row < 0 || row >= ItemCount(id)) row = -1;
  ProgramChange change(programChanges_);
  if (ModelCombo(id) != nullptr) {
    // What CB_SETCURSEL does: the edit part shows the row (all of it
    // selected while the box has the focus), or nothing.
    modelLists_[id].selection = row;
    // An open list has to move its mark at once; a closed one catches up when it next opens or
    // takes a key.
    if (modelLists_[id].droppedDown) SyncedDropDown(id);
    const std::string text = row < 0 ? std::string() : ItemText(id, row);
    if (WindowText(list) != text) SetWindowTextA(list, text.c_str());
    if (modelLists_[id].focused) SendMessageA(list, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return;
  }
  SendMessageA(list, messages->setSelection, static_cast<WPARAM>(row), 0);
}

void Win32Dialog::SetHorizontalExtent(int id, int pixels) {
  const ListMessages* messages = ListOf(id);
  const HWND list = Control(id);
  if (messages == nullptr || list == nullptr) return;
  // A negative width counts as 0, since the cast would turn it into a huge one.
  SendMessageA(list, messages->horizontalExtent, static_cast<WPARAM>(std::max(0, pixels)), 0);
}

// ---------------------------------------------------------------------------
// Geometry, painting, cursor, timers

int Win32Dialog::ControlIdOf(HWND window) const {
  if (!Alive()) return 0;
  // Climbs to the direct child of the dialog, so that the edit part inside a combo box gives the
  // combo box's id. The dialog itself and windows outside it give 0.
  for (HWND w = window; w != nullptr && w != window_; w = GetParent(w)) {
    if (GetParent(w) == window_) return GetDlgCtrlID(w);
  }
  return 0;
}

int Win32Dialog::ControlAt(Point p) const {
  if (!Alive()) return 0;
  // The children in template order, which is also their stacking order
  // from the top; hidden ones count.
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    // The rectangle is mapped as two points, from the screen (null) to the dialog's client area,
    // where p is measured.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    // The right and bottom edges are outside: where one control ends and the next begins at x =
    // 100, that column belongs to the second.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return GetDlgCtrlID(child);
  }
  return 0;
}

Rect Win32Dialog::ControlRect(int id) const {
  const HWND control = Control(id);
  if (control == nullptr) return {};
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right, r.bottom};
}

Rect Win32Dialog::ClientRect() const {
  if (!Alive()) return {};
  RECT r;
  GetClientRect(window_, &r);
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Dialog::CenterOverOwner() {
  if (!Alive()) return;
  RECT over;
  if (owner_ != nullptr && owner_->Alive()) {
    // A minimised window reports a place off the screen, so the dialog stays where it is.
    if (IsIconic(owner_->Window())) return;
    GetWindowRect(owner_->Window(), &over);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);  // the hidden main window sits centred there
  }
  RECT frame;
  GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Over an owner from x = 100 to 500, a dialog 200 wide goes to 100 + (400 - 200) / 2 = 200. A
  // dialog wider than its owner sticks out equally on both sides.
  SetWindowPos(window_, nullptr, over.left + (over.right - over.left - width) / 2,
               over.top + (over.bottom - over.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Dialog::Invalidate() {
  // Invalidating while painting would bring on the next WM_PAINT, and a procedure that does so
  // each time it paints would never come to rest.
  if (!Alive() || painting_) return;
  // The controls ask for their colours again as they repaint.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Dialog::SetCursor(std::string_view cursorName) { host_.SetProgramCursor(cursorName); }
void Win32Dialog::RestoreCursor() { host_.RestoreProgramCursor(); }

void Win32Dialog::CaptureMouse(int id) {
  if (const HWND control = Control(id)) ::SetCapture(control);
}

void Win32Dialog::ReleaseMouse() {
  // GetCapture knows of this thread's windows only, so a capture held by another program is left
  // alone.
  if (GetCapture() != nullptr) ReleaseCapture();
}

void Win32Dialog::SetTimer(int timerId, unsigned milliseconds) {
  // An interval of 0 is passed as 1, which Windows raises to its own minimum. The id comes back in
  // WM_TIMER, and using one again restarts that timer.
  if (Alive()) ::SetTimer(window_, static_cast<UINT_PTR>(timerId), std::max(milliseconds, 1u), nullptr);
}

void Win32Dialog::KillTimer(int timerId) {
  if (Alive()) ::KillTimer(window_, static_cast<UINT_PTR>(timerId));
}

// ---------------------------------------------------------------------------
// Default button and ending

int Win32Dialog::DefaultButtonId() const {
  // The default push button on show (a page may swap two of them at one
  // place), else the first in the template; 0 when there is none.
  int first = 0;
  for (const ControlTemplate& t : template_.controls) {
    if (t.cls != ControlClass::kButton || (t.style & style::kBsTypeMask) != style::kBsDefPushButton) continue;
    if (IsVisible(t.id)) return t.id;
    if (first == 0) first = t.id;
  }
  return first;
}

void Win32Dialog::UpdateDefaultButton() {
  if (!Alive()) return;
  const int id = DefaultButtonId();
  // With no default button in the template the dialog manager's own choice stands, and an id it
  // was already told is not sent again.
  if (id == 0 || id == defaultId_) return;
  defaultId_ = id;
  SendMessageA(window_, DM_SETDEFID, static_cast<WPARAM>(id), 0);
}

void Win32Dialog::End(int result) {
  if (!Alive()) return;
  // Recorded before EndDialog, which sends messages as it hides the window. The window itself is
  // destroyed later, when the dialog's modal loop ends.
  ended_ = true;
  result_ = result;
  EndDialog(window_, result);
}

void Win32Dialog::Destroy() {
  if (!Alive()) return;
  // The capture may be with a child, as after CaptureMouse, and is let go while the window still
  // exists. One held by a window outside this dialog is not touched.
  if (const HWND captured = GetCapture(); captured != nullptr && (captured == window_ || IsChild(window_, captured))) {
    ReleaseCapture();
  }
  DestroyWindow(window_);  // WM_DESTROY tells the procedure
}

}  // namespace ui::win32host
