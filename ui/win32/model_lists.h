#pragma once
// Lists the Win32 host feeds from a ListModel instead of copying the rows in.
// A list box becomes an owner-data list box (LBS_NODATA): it holds a row
// count, keeps Windows' own selection, caret, scrolling and notifications,
// and asks for a row's text only to paint it. A drop-down combo box keeps an
// empty list until the user first opens or steps through it.
#include "ui/win32/windows_api.h"

#include "ui/list_model.h"

namespace ui::win32host {

// Sent to the dialog (wParam: the combo box's id) before a key or the wheel
// would move through a combo box's list: the list is filled first.
constexpr UINT kFillComboListMessage = WM_APP + 3;

// Replaces a list box by one of the same id, place, size, font, state,
// horizontal extent and place in the stacking (and so tab) order, with the
// list-kind bits of its style (LBS_NODATA, LBS_OWNERDRAW*, LBS_HASSTRINGS,
// LBS_SORT, LBS_WANTKEYBOARDINPUT) taken from kindBits; the old one goes.
// rowHeight is what the new one is told in WM_MEASUREITEM, and also set once
// it exists. Returns the new list box.
HWND ReplaceListBox(HWND list, DWORD kindBits, int rowHeight);

// While ReplaceListBox makes a list box, the row height it was given (the
// dialog answers WM_MEASUREITEM with it); 0 otherwise.
int MeasuredRowHeight();

// The list-kind bits of an owner-data list box.
constexpr DWORD kOwnerDataListBits = LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT;
constexpr DWORD kListKindBits =
    kOwnerDataListBits | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_SORT;

// The height of a row of a list box that paints its rows in its font, as an
// ordinary list box makes them.
int TextRowHeight(HWND list);

// Paints one row of an owner-data list box from the model, as an ordinary
// list box paints a row of text (tab stops every eight average characters).
// The background of a row not selected is the dialog's list box colour.
void PaintModelRow(const DRAWITEMSTRUCT& item, const ListModel& model, HWND dialog);

// A character typed in an owner-data list box: the row after caret
// (wrapping round) whose text starts with it, case-blind, as an ordinary
// list box finds it; -1 when there is none.
int RowStartingWith(const ListModel& model, int caret, char typed);

// Has the combo box's edit part ask for the list (kFillComboListMessage)
// before a key or the wheel moves through it.
void FillListBeforeStepping(HWND combo, int id);

}  // namespace ui::win32host
