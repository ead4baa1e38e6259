/*
 * Replaces a combo box's own drop-down with a separate popup list box and sends the user's actions
 * to a DropDownOwner. TakeOverDropDown subclasses the combo box and its edit part, whose
 * procedures ask the owner to open, close or step through the list. DropList shows the popup and
 * gives it the mouse capture; ListProcedure then marks rows, reports the picked one and asks for
 * closing when the capture is lost. The procedures keep no open or closed flag themselves but ask
 * the owner's IsDroppedDown.
 */
#include "ui/win32/model_combo.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "ui/win32/model_lists.h"

namespace ui::win32host {
namespace {

// The list's own state, besides what the dialog keeps.
struct DropDownListState {
  // Not owned; it must live as long as the list window, whose messages are passed to it.
  DropDownOwner* owner;
  int id;
  bool lettingGo = false;  // the list hands the mouse to its scroll bar
};

// The row of the list under a point of its client area; -1 when none.
// (LB_ITEMFROMPOINT answers in sixteen bits only.)
int RowAt(HWND list, POINT at) {
  RECT client;
  GetClientRect(list, &client);
  if (!PtInRect(&client, at)) return -1;
  const LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  if (height <= 0) return -1;
  // With rows 16 pixels high and row 5 at the top, y = 40 gives 5 + 40 / 16 = 7. Space below the
  // last row gives -1 in the next line.
  const LRESULT row = SendMessageA(list, LB_GETTOPINDEX, 0, 0) + at.y / height;
  return row < SendMessageA(list, LB_GETCOUNT, 0, 0) ? static_cast<int>(row) : -1;
}

// Handles the mouse for the popup and keeps these messages from the list box's own tracking by
// returning 0. data is the DropDownListState made in MakeDropDownList.
LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                               DWORD_PTR data) {
  auto& state = *reinterpret_cast<DropDownListState*>(data);
  // The coordinates are signed: while the list holds the capture, the mouse can be left of it or
  // above it.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the dialog stays active, the edit part keeps the focus
    case WM_MOUSEMOVE:
      // The row under the mouse is marked, as in a combo box's own list.
      if (state.owner->IsDroppedDown(state.id)) {
        const int row = RowAt(list, at);
        // Selecting the row only when it changes spares a message for each small move. Off the
        // rows, the last mark stays.
        if (row >= 0 && row != SendMessageA(list, LB_GETCURSEL, 0, 0)) SendMessageA(list, LB_SETCURSEL, row, 0);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      RECT client;
      GetClientRect(list, &client);
      if (PtInRect(&client, at)) return 0;  // the row is chosen when the button comes up
      POINT screen = at;
      ClientToScreen(list, &screen);
      // Captured presses arrive as client messages even over the scroll bar, so the hit test is
      // asked for here, in the screen coordinates it takes.
      const LRESULT hit = SendMessageA(list, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      if (hit == HTVSCROLL) {
        // The scroll bar tracks the mouse itself until it is let go.
        state.lettingGo = true;
        // ReleaseCapture sends WM_CAPTURECHANGED back into this procedure at once; without
        // lettingGo that would close the list.
        ReleaseCapture();
        state.lettingGo = false;
        SendMessageA(list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
        // The list may have been closed while the scroll bar had the mouse, so the capture is
        // taken again only if it is still open.
        if (state.owner->IsDroppedDown(state.id)) SetCapture(list);
        return 0;
      }
      // Anywhere else (the combo box's button too) closes the list.
      state.owner->ShowDropDown(state.id, false);
      return 0;
    }
    case WM_LBUTTONUP:
      if (state.owner->IsDroppedDown(state.id)) {
        // A release outside the rows picks nothing and leaves the list open.
        const int row = RowAt(list, at);
        if (row >= 0) state.owner->DropDownRowPicked(state.id, row);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (!state.lettingGo && state.owner->IsDroppedDown(state.id)) state.owner->ShowDropDown(state.id, false);
      return 0;
    case WM_NCDESTROY:
      // This is the window's last message. The state is gone after the delete, so nothing below
      // may use it.
      RemoveWindowSubclass(list, &ListProcedure, subclass);
      delete &state;
      break;
    default:
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CALLBACK ComboProcedure(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR data) {
  auto& owner = *reinterpret_cast<DropDownOwner*>(data);
  const int control = static_cast<int>(id);
  switch (message) {
    // Requests to open the list, or to ask whether it is open, are answered from the owner, since
    // the combo box's own list is not the one shown.
    case CB_SHOWDROPDOWN:
      owner.ShowDropDown(control, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return owner.IsDroppedDown(control) ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (GetComboBoxInfo(combo, &info) && PtInRect(&info.rcButton, at)) {
        // Returning 0 keeps the click from the combo box, so the focus has to be moved to the edit
        // part here.
        if (info.hwndItem != nullptr && GetFocus() != info.hwndItem) SetFocus(info.hwndItem);
        owner.ShowDropDown(control, !owner.IsDroppedDown(control));
        return 0;
      }
      break;
    }
    case WM_MOUSEWHEEL:
      if (owner.DropDownWheel(control, wParam, lParam)) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(combo, &ComboProcedure, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(combo, message, wParam, lParam);
}

LRESULT CALLBACK EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR data) {
  auto& owner = *reinterpret_cast<DropDownOwner*>(data);
  const int control = static_cast<int>(id);
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter and Escape close an open list rather than press a button.
      LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
      // lParam is null when the dialog manager asks in general rather than about one message.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) &&
          owner.IsDroppedDown(control)) {
        // With this flag the dialog manager passes the key on to the edit part, where WM_KEYDOWN
        // below handles it. The edit's other codes are kept.
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_F4:
          // These keys go to the owner whether the list is open or closed.
          owner.DropDownKey(control, static_cast<UINT>(wParam));
          return 0;
        case VK_RETURN:
        case VK_ESCAPE:
          // With a closed list, Enter and Escape go on to the edit control as usual.
          if (!owner.IsDroppedDown(control)) break;
          owner.DropDownKey(control, static_cast<UINT>(wParam));
          return 0;
        default:
          break;
      }
      break;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held down.
      if ((wParam == VK_UP || wParam == VK_DOWN) && (lParam & (1 << 29)) != 0) {  // with Alt
        owner.ShowDropDown(control, !owner.IsDroppedDown(control));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (owner.DropDownWheel(control, wParam, lParam)) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &EditProcedure, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

// Returns null when the combo box reports no edit part or reports itself, so that it is not
// subclassed as its own edit field. cbSize must be set before the call.
HWND EditPartOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info) || info.hwndItem == nullptr || info.hwndItem == combo) return nullptr;
  return info.hwndItem;
}

// Where the list drops: under the combo box (above it when the screen ends
// first), as high as the combo box's own list drops, no higher than rows.
RECT DroppedPlace(HWND combo, HWND list, int rows) {
  RECT box;
  GetWindowRect(combo, &box);
  RECT dropped{};
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  LRESULT width = SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0);
  if (width <= 0) width = box.right - box.left;
  // At least 1, so that the height worked out below stays above the frame.
  const int rowHeight = std::max<int>(1, static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)));
  const int frame = 2 * GetSystemMetrics(SM_CYBORDER);
  int height = static_cast<int>(dropped.bottom - dropped.top);
  // A dropped height too small for one row is replaced by eight rows: with 16-pixel rows and a
  // frame of 2, a height of 10 becomes 8 * 16 + 2 = 130.
  if (height < rowHeight + frame) height = 8 * rowHeight + frame;
  height = std::min(height, std::max(rows, 1) * rowHeight + frame);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int top = box.bottom;
  // It flips only if it fits above. For a box from 700 to 724, a height of 130 and a work area
  // from 0 to 768, 854 is too low, so top becomes 570. When neither side has room it stays below.
  if (top + height > work.bottom && box.top - height >= work.top) top = box.top - height;
  return RECT{box.left, top, box.left + static_cast<int>(width), top + height};
}

}  // namespace

// The id serves both as the subclass id and as the control number the procedures pass to owner.
// The owner must stay alive until GiveBackDropDown or until the windows are destroyed.
void TakeOverDropDown(HWND combo, int id, DropDownOwner& owner) {
  const auto subclass = static_cast<UINT_PTR>(id);
  const auto data = reinterpret_cast<DWORD_PTR>(&owner);
  SetWindowSubclass(combo, &ComboProcedure, subclass, data);
  if (const HWND edit = EditPartOf(combo)) SetWindowSubclass(edit, &EditProcedure, subclass, data);
}

void GiveBackDropDown(HWND combo, int id) {
  const auto subclass = static_cast<UINT_PTR>(id);
  // A subclass is found by its procedure and id together, so id must be the one given to
  // TakeOverDropDown.
  RemoveWindowSubclass(combo, &ComboProcedure, subclass);
  if (const HWND edit = EditPartOf(combo)) RemoveWindowSubclass(edit, &EditProcedure, subclass);
}

HWND MakeDropDownList(HWND combo, int id, DropDownOwner& owner, int rowHeight) {
  // LBS_NODATA makes the list keep a row count but no row contents, and needs the fixed owner-draw
  // style beside it.
  constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NODATA | LBS_OWNERDRAWFIXED |
                           LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  const HWND dialog = GetParent(combo);
  const HWND list = MakeMeasuredListBox(WS_EX_TOOLWINDOW, kStyle, RECT{0, 0, 1, 1}, dialog, 0, rowHeight);
  if (list == nullptr) return nullptr;
  SendMessageA(list, WM_SETFONT, static_cast<WPARAM>(SendMessageA(combo, WM_GETFONT, 0, 0)), FALSE);
  // DroppedPlace reads this height back from the list, so it is set before the place is worked
  // out.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, rowHeight);
  // From here the state belongs to the list window; ListProcedure deletes it at WM_NCDESTROY.
  SetWindowSubclass(list, &ListProcedure, 1, reinterpret_cast<DWORD_PTR>(new DropDownListState{&owner, id}));
  // Its size from the start: a key's step through the closed combo box
  // goes by the rows the open list shows.
  const RECT place = DroppedPlace(combo, list, 0x7FFFFFFF);
  SetWindowPos(list, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOACTIVATE | SWP_NOZORDER);
  return list;
}

void DropList(HWND combo, HWND list, int rows) {
  // Worked out anew for each drop, since the combo box may have moved and the number of rows
  // changed.
  const RECT place = DroppedPlace(combo, list, rows);
  SetWindowPos(list, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // The capture brings presses beside the list to ListProcedure, which closes it.
  SetCapture(list);
}

void HideList(HWND list) {
  ShowWindow(list, SW_HIDE);
  // Checked first so that the capture is not taken from another window. Releasing it sends
  // WM_CAPTURECHANGED, which asks the owner to close again if it still reports the list as open.
  if (GetCapture() == list) ReleaseCapture();
}

}  // namespace ui::win32host
