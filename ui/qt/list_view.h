#pragma once
// The view of a list box (and of a simple combo box's list): uniform rows,
// single selection, no editing, no dragging; it tells whether the press
// under way changed the selection, so a click on the selected row can still
// count as a selection, as it does in Windows.
//
// Rows are all one height, so a row's place is its number times that height:
// the view keeps no per-row layout, and a row added, changed or removed costs
// the same in a list of ten rows as in one of a million. It is still a
// QListView to the rest of Qt; the geometry QListView would work out from its
// per-row layout is worked out here from the row count instead.
#include <QListView>
#include <QPersistentModelIndex>

#include "ui/qt/list_item_delegate.h"

namespace ui::qthost {

class ItemListModel;

class ListView final : public QListView {
 public:
  ListView(ItemListModel* model, int tabStopPixels, QWidget* parent);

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

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void doItemsLayout() override;

 protected:
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  QSize viewportSizeHint() const override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  // The rows first..last (none when last < first) that meet area, in
  // contents coordinates (the whole list, row 0 at the top).
  struct RowSpan {
    int first = 0;
    int last = -1;
    bool Empty() const { return last < first; }
  };
  RowSpan RowsIn(const QRect& area) const;
  int RowCount() const;
  QSize ItemSize() const;
  QSize ContentsSize() const;
  // The row's rectangle in contents coordinates.
  QRect RowRect(int row) const;
  bool RowEnabled(int row) const;
  // Of the rows in span other than skip and the disabled ones, the one
  // nearest to target; -1 when there is none.
  int NearestRow(const QRect& target, RowSpan span, int skip) const;
  int ScrollValueFor(int row, const QRect& rect, ScrollHint hint) const;
  void UpdateHorizontalRange(QSize item, QSize contents);
  void UpdateVerticalRange(QSize item, QSize contents);

  ListItemDelegate* delegate_;
  mutable QSize itemSize_;  // invalid: to be worked out again
  int quiet_ = 0;
  QPersistentModelIndex selectedBefore_;
};

}  // namespace ui::qthost
