#pragma once
// Lists the Win32 host feeds from a ListModel instead of copying the rows in.
// A list box becomes an owner-data list box (LBS_NODATA): it holds a row
// count, keeps Windows' own selection, caret, scrolling and notifications,
// and asks for a row's text only to paint it. (A drop-down combo box shows
// such a list too: model_combo.h.)
#include "ui/win32/windows_api.h"

#include "ui/list_model.h"

namespace ui::win32host {

// Replaces a list box by one of the same id, place, size, font, state,
// horizontal extent and place in the stacking (and so tab) order, with the
// list-kind bits of its style (LBS_NODATA, LBS_OWNERDRAW*, LBS_HASSTRINGS,
// LBS_SORT, LBS_WANTKEYBOARDINPUT) taken from kindBits; the old one goes.
// rowHeight is what the new one is told in WM_MEASUREITEM, and also set once
// it exists. Returns the new list box.
HWND ReplaceListBox(HWND list, DWORD kindBits, int rowHeight);

// Makes a list box (the id 0 for a popup) whose WM_MEASUREITEM the dialog
// answers with rowHeight.
HWND MakeMeasuredListBox(DWORD exStyle, DWORD style, const RECT& place, HWND parent, int id, int rowHeight);

// While a list box is being made, the row height it was given (the dialog
// answers WM_MEASUREITEM with it); 0 otherwise.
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

}  // namespace ui::win32host
