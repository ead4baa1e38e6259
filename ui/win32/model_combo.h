#pragma once
// The drop-down list of a combo box fed by a ListModel. The combo box keeps
// its edit part, its button and its notifications, but its own list stays
// empty: what drops down is an owner-data list box (LBS_NODATA) of the
// model's rows, a popup owned by the dialog, so opening it costs the same
// at any row count. The same list box, hidden, takes the keys that step
// through the closed combo box, so Windows' own list box decides where a
// key leads. The dialog keeps the selection and answers for the list.
#include "ui/win32/windows_api.h"

namespace ui::win32host {

// What the combo box and its list ask of the dialog.
class DropDownOwner {
 public:
  virtual bool IsDroppedDown(int id) const = 0;
  // Opens the list, or closes it without choosing the row under the mouse.
  virtual void ShowDropDown(int id, bool show) = 0;
  // A key (VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_RETURN, VK_ESCAPE, VK_F4)
  // pressed in the combo box's edit part.
  virtual void DropDownKey(int id, UINT key) = 0;
  // The user let go of the mouse over a row of the open list.
  virtual void DropDownRowPicked(int id, int row) = 0;
  // The wheel turned over the combo box: the open list scrolls (true); a
  // closed one leaves it to the combo box.
  virtual bool DropDownWheel(int id, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~DropDownOwner() = default;
};

// Has the combo box (id) and its edit part hand the opening of the list,
// its keys and the wheel over the open list to owner.
void TakeOverDropDown(HWND combo, int id, DropDownOwner& owner);
// The combo box is its own again.
void GiveBackDropDown(HWND combo, int id);

// Makes the (hidden) drop-down list of the combo box: its font, rows
// rowHeight high, as wide and high as the combo box's own list would drop.
HWND MakeDropDownList(HWND combo, int id, DropDownOwner& owner, int rowHeight);

// Places the list under the combo box (above it when the screen ends
// first), no higher than rows rows, and shows it without taking the
// activation or the focus; the list then has the mouse.
void DropList(HWND combo, HWND list, int rows);
// Hides the list and lets the mouse go.
void HideList(HWND list);

}  // namespace ui::win32host
