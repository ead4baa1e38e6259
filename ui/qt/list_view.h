#pragma once
// The view of a list box (and of a simple combo box's list): uniform rows,
// single selection, no editing, no dragging; it tells whether the press
// under way changed the selection, so a click on the selected row can still
// count as a selection, as it does in Windows.
#include <QListView>
#include <QPersistentModelIndex>

#include "ui/qt/list_item_delegate.h"

namespace ui::qthost {

class ItemListModel;

class ListView final : public QListView {
 public:
  ListView(ItemListModel* model, int tabStopPixels, QWidget* parent);

  ListItemDelegate* Delegate() const { return delegate_; }
  void SetExtent(int pixels);
  int SelectedRow() const;
  // Selects row (or nothing), scrolled into view; emits nothing outward.
  void SelectRow(int row, bool scroll = true);

  // Around a change of the items by the program: afterwards the same item
  // is selected as before, or none when it went, as in a Windows list box
  // (a view would move the selection on to a neighbour).
  void BeginProgramChange();
  void EndProgramChange();

  // Set while the program changes the list, so its signals are not taken
  // for the user's.
  bool Quiet() const { return quiet_ > 0; }
  class QuietScope {
   public:
    explicit QuietScope(ListView& view) : view_(view) { ++view_.quiet_; }
    ~QuietScope() { --view_.quiet_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

   private:
    ListView& view_;
  };

  // The last mouse press has already been reported as a selection change.
  bool pressReported = false;

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  ListItemDelegate* delegate_;
  int quiet_ = 0;
  QPersistentModelIndex selectedBefore_;
};

}  // namespace ui::qthost
