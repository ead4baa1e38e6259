#include "ui/win32/model_lists.h"

#include <algorithm>
#include <string>

#include "platform/ascii_case.h"

namespace ui::win32host {
namespace {

// The height the list box being made is told it has (WM_MEASUREITEM comes
// while it is created, before it is known by its handle).
thread_local int measuredRowHeight = 0;

}  // namespace

int MeasuredRowHeight() { return measuredRowHeight; }

HWND MakeMeasuredListBox(DWORD exStyle, DWORD style, const RECT& place, HWND parent, int id, int rowHeight) {
  measuredRowHeight = rowHeight;
  const HWND made = CreateWindowExA(exStyle, "ListBox", "", style, place.left, place.top, place.right - place.left,
                                    place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  measuredRowHeight = 0;
  return made;
}

HWND ReplaceListBox(HWND list, DWORD kindBits, int rowHeight) {
  const HWND dialog = GetParent(list);
  const DWORD style = (static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)) & ~kListKindBits) | kindBits;
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(list, GWL_EXSTYLE));
  RECT r;
  GetWindowRect(list, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  const LRESULT extent = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
  const bool focused = GetFocus() == list;

  const HWND made = MakeMeasuredListBox(exStyle, style, r, dialog, GetDlgCtrlID(list), rowHeight);
  if (made == nullptr) return list;
  // Right below the old one, which then leaves its place to it.
  SetWindowPos(made, list, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if ((kindBits & LBS_OWNERDRAWFIXED) != 0) SendMessageA(made, LB_SETITEMHEIGHT, 0, rowHeight);
  SendMessageA(made, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max<LRESULT>(extent, 0)), 0);
  // A list box of whole rows shrank on the way (first without, then with
  // its scroll bar): the old size again, made whole rows as before.
  SetWindowPos(made, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (focused) SetFocus(made);
  DestroyWindow(list);
  return made;
}

int TextRowHeight(HWND list) {
  const HDC dc = GetDC(list);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(list, dc);
  return std::max<int>(1, metrics.tmHeight);
}

void PaintModelRow(const DRAWITEMSTRUCT& item, const ListModel& model, HWND dialog) {
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool focus = (item.itemState & ODS_FOCUS) != 0;
  if (item.itemID == static_cast<UINT>(-1) || item.itemAction == ODA_FOCUS) {
    // Only the focus frame comes or goes (it is drawn inverted).
    if (item.itemAction == ODA_FOCUS || focus) DrawFocusRect(dc, &r);
    return;
  }
  // The dialog sets the text colour for the rows that are not selected.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(dialog, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(item.hwndItem)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
  if ((item.itemState & ODS_SELECTED) != 0) {
    brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if ((item.itemState & ODS_DISABLED) != 0) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  FillRect(dc, &r, brush);
  if (item.itemID < model.RowCount()) {
    const std::string text = model.RowText(item.itemID);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
    TabbedTextOutA(dc, r.left + 1, r.top, text.data(), length, 0, nullptr, r.left + 1);
    RestoreDC(dc, saved);
  }
  if (focus) DrawFocusRect(dc, &r);
}

int RowStartingWith(const ListModel& model, int caret, char typed) {
  const std::size_t count = model.RowCount();
  if (count == 0) return -1;
  const char wanted = platform::ascii::ToUpper(typed);
  const std::size_t start = caret < 0 ? 0 : (static_cast<std::size_t>(caret) + 1) % count;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t row = (start + step) % count;
    const std::string text = model.RowText(row);
    if (!text.empty() && platform::ascii::ToUpper(text.front()) == wanted) return static_cast<int>(row);
  }
  return -1;
}

}  // namespace ui::win32host
