#include "ui/qt/list_view.h"

#include <QEvent>
#include <QItemSelectionModel>

#include "ui/qt/item_list_model.h"

namespace ui::qthost {

ListView::ListView(ItemListModel* model, int tabStopPixels, QWidget* parent)
    : QListView(parent), delegate_(new ListItemDelegate(tabStopPixels, this)) {
  setModel(model);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setMovement(QListView::Static);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
}

void ListView::SetExtent(int pixels) {
  delegate_->SetExtent(pixels);
  scheduleDelayedItemsLayout();
}

int ListView::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void ListView::SelectRow(int row, bool scroll) {
  QuietScope quiet(*this);
  if (row < 0 || row >= model()->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  if (scroll) scrollTo(index);
}

void ListView::BeginProgramChange() {
  ++quiet_;
  const int row = SelectedRow();
  selectedBefore_ = row >= 0 ? QPersistentModelIndex(model()->index(row, 0)) : QPersistentModelIndex();
}

void ListView::EndProgramChange() {
  const int row = selectedBefore_.isValid() ? selectedBefore_.row() : -1;
  selectedBefore_ = QPersistentModelIndex();
  if (row != SelectedRow()) SelectRow(row, false);
  --quiet_;
}

bool ListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    pressReported = false;
  }
  return QListView::viewportEvent(event);
}

}  // namespace ui::qthost
