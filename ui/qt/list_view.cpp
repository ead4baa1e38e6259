/*
 * Shows a one-column list whose geometry is all arithmetic on the row count and one cached item
 * size. RowRect() and RowsIn() convert between rows and contents coordinates; visualRect(),
 * indexAt(), painting, selection and cursor moves go through them and apply the scroll offsets.
 * The vertical scroll bar counts rows, the horizontal one pixels. Changes to the rows or the
 * extent schedule a delayed layout, which ends in updateGeometries() setting the scroll ranges.
 * Changes made by the program raise quiet_, so that a listener can tell them from the user's by
 * asking Quiet().
 */
#include "ui/qt/list_view.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/qt/item_list_model.h"

namespace ui::qthost {

// The delegate is a child of the view, which therefore deletes it; setItemDelegate() takes no
// ownership. It must exist before setModel(), since geometry asked for from then on goes through
// delegate_.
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
  // The cached size holds the old extent. It is dropped before the layout is scheduled, so the
  // scroll ranges are worked out from the new width.
  itemSize_ = QSize();
  scheduleDelayedItemsLayout();
}

// Single selection leaves at most one index here, so the first one is the answer; -1 stands for no
// selection.
int ListView::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void ListView::SelectRow(int row, bool scroll) {
  // Held to the end of the function, so the signals of both paths, clearing and selecting, are
  // sent while Quiet() is true.
  QuietScope quiet(*this);
  if (row < 0 || row >= model()->rowCount()) {
    // clearSelection() leaves the current index alone, so the keyboard position survives when
    // nothing is selected.
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  if (scroll) scrollTo(index);
}

// The persistent index follows its item while rows come and go: with row 3 selected, removing row
// 1 makes it row 2, and removing row 3 makes it invalid. There is one slot for it, so Begin and
// End must come in pairs that do not nest.
void ListView::BeginProgramChange() {
  ++quiet_;
  const int row = SelectedRow();
  selectedBefore_ = row >= 0 ? QPersistentModelIndex(model()->index(row, 0)) : QPersistentModelIndex();
}

void ListView::EndProgramChange() {
  const int row = selectedBefore_.isValid() ? selectedBefore_.row() : -1;
  selectedBefore_ = QPersistentModelIndex();
  // An item that went gives -1, and SelectRow() then clears whatever neighbour the view had moved
  // to. The list is not scrolled, so a change by the program leaves the user's place alone.
  if (row != SelectedRow()) SelectRow(row, false);
  // Lowered last, so that restoring the selection still counts as the program's doing.
  --quiet_;
}

bool ListView::viewportEvent(QEvent* event) {
  // The second press of a double click arrives as a double click event, so both types start a new
  // press. The flag is cleared before the base class handles the event, because the selection may
  // change in there and a mark set then must last.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    pressReported = false;
  }
  return QListView::viewportEvent(event);
}

// --- Geometry from the row count -------------------------------------------

int ListView::RowCount() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

QSize ListView::ItemSize() const {
  // Asked for at every row's place: kept until the font or the extent changes.
  if (!itemSize_.isValid()) itemSize_ = delegate_->ItemSize(fontMetrics());
  return itemSize_;
}

void ListView::changeEvent(QEvent* event) {
  // Dropped before the base class runs, so that geometry it asks for is measured with the new
  // font.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) itemSize_ = QSize();
  QListView::changeEvent(event);
}

QSize ListView::ContentsSize() const {
  const QSize item = ItemSize();
  // Without a horizontal scroll bar the rows are cut at the viewport's edge.
  const int width =
      horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? viewport()->width() : item.width();
  return QSize(width, RowCount() * item.height());
}

QRect ListView::RowRect(int row) const {
  const QSize item = ItemSize();
  // A row is as wide as the viewport at least.
  return QRect(0, row * item.height(), std::max(item.width(), viewport()->width()), item.height());
}

bool ListView::RowEnabled(int row) const {
  return (model()->flags(model()->index(row, modelColumn(), rootIndex())) & Qt::ItemIsEnabled) != 0;
}

// With 10 rows of 20 pixels, an area from y 35 to 64 meets rows 1 to 3. An area that starts
// exactly at the contents' end, y 200, is not turned away but clamped to row 9, so a caller that
// needs a true hit must check the row's rectangle, as indexAt() does.
ListView::RowSpan ListView::RowsIn(const QRect& area) const {
  const int rows = RowCount();
  const int height = ItemSize().height();
  if (rows <= 0 || height <= 0 || area.right() < 0 || area.bottom() < 0 || area.top() > rows * height) {
    return {};
  }
  RowSpan span;
  span.first = area.top() < 0 ? 0 : std::min(area.top() / height, rows - 1);
  span.last = std::min(area.bottom() / height, rows - 1);
  return span;
}

int ListView::NearestRow(const QRect& target, RowSpan span, int skip) const {
  int nearest = -1;
  int shortest = 0;
  for (int row = span.first; row <= span.last; ++row) {
    if (row == skip || !RowEnabled(row)) continue;
    const int distance = (RowRect(row).center() - target.center()).manhattanLength();
    // The strict comparison lets the lower row number win a tie.
    if (nearest < 0 || distance < shortest) {
      nearest = row;
      shortest = distance;
    }
  }
  return nearest;
}

QRect ListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      index.column() != modelColumn() || index.row() >= RowCount()) {
    return {};
  }
  return RowRect(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

int ListView::horizontalOffset() const {
  const QScrollBar* bar = horizontalScrollBar();
  // Right to left, the bar's start shows the right end of the contents: with a maximum of 100 and
  // a value of 30 the offset is 70.
  return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int ListView::verticalOffset() const {
  // The vertical scroll bar counts rows.
  const int rows = RowCount();
  const int value = verticalScrollBar()->value();
  // Value 3 with rows of 20 pixels is an offset of 60. The cap matters after rows were removed and
  // before the delayed layout has shortened the bar's range.
  return rows > 0 ? std::min(value, rows) * ItemSize().height() : value;
}

QModelIndex ListView::indexAt(const QPoint& point) const {
  const RowSpan span =
      RowsIn(QRect(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1));
  if (span.Empty()) return {};
  const QModelIndex index = model()->index(span.last, modelColumn(), rootIndex());
  // RowsIn() clamps at the end of the list and ignores how far right the point lies, so the row
  // counts only if its rectangle really holds the point.
  return visualRect(index).contains(point) ? index : QModelIndex();
}

void ListView::doItemsLayout() {
  // Nothing to place row by row: the scroll ranges and a repaint are all.
  // A scroll bar shown meanwhile resizes the view; the state, as QListView
  // sets it, marks the view busy while that happens.
  const State before = state();
  setState(ExpandingState);
  // Passes over QListView's own version, which would lay out the rows one by one.
  QAbstractItemView::doItemsLayout();
  setState(before);
}

void ListView::UpdateHorizontalRange(QSize item, QSize contents) {
  QScrollBar* bar = horizontalScrollBar();
  bar->setSingleStep(item.width());
  bar->setPageStep(viewport()->width());
  // With both bars as needed, one bar taking room must not make the other
  // show when the rows would fit without it.
  const bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                            horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
  // Measured from the whole frame, not the viewport, which may still be narrowed by a bar about to
  // go. With 200 pixels of room, contents 190 wide and no vertical bar needed, nothing scrolls,
  // though a viewport still cut to 184 would suggest a range of 6.
  const QSize room = contentsRect().size();
  const bool verticalShows = contents.height() > room.height();
  const int width = room.width() - (verticalShows ? verticalScrollBar()->width() : 0);
  if (bothAsNeeded && contents.width() <= width) {
    bar->setRange(0, 0);
  } else {
    // When the contents are narrower than the viewport the maximum is negative, and setRange()
    // then makes 0 the one legal value.
    bar->setRange(0, contents.width() - viewport()->width());
  }
}

void ListView::UpdateVerticalRange(QSize item, QSize contents) {
  const int rows = RowCount();
  const int height = viewport()->height();
  int page = rows + 1;  // all rows fit
  // Only whole rows count. With 50 rows of 20 pixels in a viewport of 110, a page is 5 and the
  // range 0 to 45, so the last position shows rows 45 to 49 in full. When all rows fit, the page
  // of rows + 1 gives a maximum of -1, which leaves the bar at 0.
  if (contents.height() > height) page = item.height() > 0 ? height / item.height() : 0;
  QScrollBar* bar = verticalScrollBar();
  bar->setSingleStep(1);
  bar->setPageStep(page);
  bar->setRange(0, rows - page);
}

void ListView::updateGeometries() {
  const auto scrolls = [](const QScrollBar* bar) { return bar->maximum() > bar->minimum(); };
  // The ranges depend on the viewport's size, and a scroll bar that comes or
  // goes changes it; that is done now rather than later (and the ranges
  // worked out again) so the view is right at once, shown or not.
  for (int pass = 0; pass < 3; ++pass) {
    const bool horizontalBefore = scrolls(horizontalScrollBar());
    const bool verticalBefore = scrolls(verticalScrollBar());
    const QSize viewportBefore = viewport()->size();
    const int rows = RowCount();
    if (geometry().isEmpty() || rows <= 0 || model()->columnCount(rootIndex()) <= 0) {
      horizontalScrollBar()->setRange(0, 0);
      verticalScrollBar()->setRange(0, 0);
    } else {
      const QSize item = ItemSize();
      const QSize contents(item.width(), rows * item.height());
      UpdateHorizontalRange(item, contents);
      UpdateVerticalRange(item, contents);
    }
    if (scrolls(horizontalScrollBar()) != horizontalBefore ||
        scrolls(verticalScrollBar()) != verticalBefore) {
      // Setting the margins to their present values is done for its side effect: the scroll area
      // places its bars and viewport anew.
      setViewportMargins(viewportMargins());
    }
    // horizontalOffset() reads the bar even while it is hidden, so its range must be empty for the
    // rows to stay at the left edge.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) horizontalScrollBar()->setRange(0, 0);
    if (viewport()->size() == viewportBefore) break;
  }
  QAbstractItemView::updateGeometries();
}

void ListView::scrollContentsBy(int dx, int dy) {
  // QListView's own stops a pending scroll to the row just clicked; with no
  // rows laid out by it, it moves nothing.
  QListView::scrollContentsBy(0, 0);
  const int rows = RowCount();
  if (rows <= 0) return;
  const int now = std::clamp(verticalScrollBar()->value(), 0, rows);
  // The bar already holds its new value and dy is old minus new, in rows. Going from 5 to 8 gives
  // dy -3, so before is 5 and the pixels move by (5 - 8) times the row height, upwards.
  const int before = std::clamp(now + dy, 0, rows);
  viewport()->scroll(isRightToLeft() ? -dx : dx, (before - now) * ItemSize().height());
}

int ListView::ScrollValueFor(int row, const QRect& rect, ScrollHint hint) const {
  const QRect area = viewport()->rect();
  const int rows = RowCount();
  const int value = rows > 0 ? std::clamp(verticalScrollBar()->value(), 0, rows) : 0;
  if (hint == EnsureVisible) {
    if (rect.top() < area.top()) {
      hint = PositionAtTop;
    } else if (rect.bottom() > area.bottom()) {
      hint = PositionAtBottom;
    } else {
      return value;
    }
  }
  // The rows that fit in the viewport down to this one (at least itself).
  const int height = rect.height();
  // In a viewport of 110 with rows of 20, fit is 5: row 12 at the bottom gives value 8, in the
  // centre 10. The upper limit of row + 1 keeps the result from going below 0 for the first rows,
  // and the lower limit of 1 covers a row taller than the viewport.
  const int fit = height > 0 ? std::clamp(area.height() / height, 1, row + 1) : row + 1;
  switch (hint) {
    case PositionAtTop:
      return row;
    case PositionAtBottom:
      return row - fit + 1;
    case PositionAtCenter:
      return row - fit / 2;
    default:
      return value;
  }
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // An invalid index has column -1 and stops here too, so the code below can count on a real row.
  if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
  // The scroll range must count a row added just now.
  executeDelayedItemsLayout();
  const QRect rect = visualRect(index);
  if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
    viewport()->update(rect);
    return;
  }
  // A row wider than the viewport fails the test above even when its full height shows;
  // ScrollValueFor() then returns the present value and nothing moves.
  verticalScrollBar()->setValue(ScrollValueFor(index.row(), rect, hint));
}

QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const QModelIndex current = currentIndex();
  const int rows = RowCount();
  const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
  if (!current.isValid()) {
    // With no current row, any key goes to the first enabled row.
    for (int row = 0; row < rows; ++row) {
      if (RowEnabled(row)) return at(row);
    }
    return {};
  }
  const QRect start = RowRect(current.row());
  if (start.isEmpty()) return at(0);
  const QSize contents = ContentsSize();
  QRect rect = start;
  switch (action) {
    case MoveHome:
      return at(0);
    case MoveEnd:
      return at(rows - 1);
    case MovePageUp:
      // One row less than a viewport up, then on as for MoveUp.
      rect.moveTop(rect.top() - viewport()->height() + 2 * rect.height());
      // Stops one row short of the top, so the loop's first step lands on row 0 rather than above
      // it.
      if (rect.top() < rect.height()) rect.moveTop(rect.height());
      [[fallthrough]];
    case MoveUp:
    case MovePrevious:
      for (;;) {
        rect.translate(0, -rect.height());
        if (rect.bottom() <= 0) return current;
        if (rect.top() < 0) rect.setTop(0);
        // A viewport that is not a whole number of rows can leave rect across two of them; the one
        // nearer the start is taken. When the rows met are all disabled or the current one, the
        // loop goes on a row further, and gives up at the edge of the contents.
        const int row = NearestRow(start, RowsIn(rect), current.row());
        if (row >= 0) return at(row);
      }
    case MovePageDown:
      rect.moveTop(rect.top() + viewport()->height() - 2 * rect.height());
      // The mirror of the page up limit: the loop's first step then lands on the last row.
      if (rect.bottom() > contents.height() - rect.height()) {
        rect.moveBottom(contents.height() - rect.height());
      }
      [[fallthrough]];
    case MoveDown:
    case MoveNext:
      for (;;) {
        rect.translate(0, rect.height());
        if (rect.top() >= contents.height()) return current;
        if (rect.bottom() > contents.height()) rect.setBottom(contents.height());
        const int row = NearestRow(start, RowsIn(rect), current.row());
        if (row >= 0) return at(row);
      }
    default:
      // A row fills the width: nothing lies left or right of it.
      return current;
  }
}

void ListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (selectionModel() == nullptr) return;
  const QPoint offset(horizontalOffset(), verticalOffset());
  const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
  QItemSelection selection;
  // A single point is a click: a disabled row, or no row, selects nothing.
  if (rect.width() == 1 && rect.height() == 1) {
    const RowSpan span = RowsIn(rect.translated(offset));
    if (!span.Empty() && RowEnabled(span.last)) selection.select(at(span.last), at(span.last));
  } else if (state() == DragSelectingState) {
    const RowSpan span = RowsIn(rect.translated(offset));
    if (!span.Empty()) selection.select(at(span.first), at(span.last));
  } else {
    // From the row under one corner to the row under the other.
    const RowSpan from = RowsIn(QRect(rect.topLeft() + offset, QSize(1, 1)));
    const RowSpan to = RowsIn(QRect(rect.bottomRight() + offset, QSize(1, 1)));
    if (!from.Empty() && !to.Empty() && RowEnabled(from.last) && RowEnabled(to.last)) {
      selection.select(at(std::min(from.last, to.last)), at(std::max(from.last, to.last)));
    }
  }
  // Called with an empty selection as well, so a command that clears still takes the old selection
  // away.
  selectionModel()->select(selection, command);
}

QRegion ListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect port = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    const QRect top = visualRect(model()->index(range.top(), modelColumn(), rootIndex()));
    const QRect bottom = visualRect(model()->index(range.bottom(), modelColumn(), rootIndex()));
    // The rows of a range are adjacent, so the first and last rectangles span it without a visit
    // to those between.
    const QRect rect(top.topLeft(), bottom.bottomRight());
    if (port.intersects(rect)) region += rect;
  }
  return region;
}

QSize ListView::viewportSizeHint() const {
  const int rows = RowCount();
  if (rows <= 0) return QAbstractItemView::viewportSizeHint();
  const QSize item = ItemSize();
  return QSize(item.width(), rows * item.height());
}

void ListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // Only the scroll range changes: the rows below move by position alone.
  scheduleDelayedItemsLayout();
  QAbstractItemView::rowsInserted(parent, start, end);
}

void ListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  // The rows are still in the model at this point. The layout has to be a delayed one, as an
  // immediate one would count them.
  scheduleDelayedItemsLayout();
}

void ListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles) {
  // A row keeps its size when its text changes: a repaint is all.
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void ListView::paintEvent(QPaintEvent* event) {
  if (itemDelegate() == nullptr) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const RowSpan span = RowsIn(event->rect().translated(horizontalOffset(), verticalOffset()));
  const QModelIndex current = currentIndex();
  const QItemSelectionModel* selections = selectionModel();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State viewState = option.state & ~QStyle::State_MouseOver;
  const bool enabled = (viewState & QStyle::State_Enabled) != 0;
  // With the horizontal bar always off, ContentsSize() is as wide as the viewport, so this cuts
  // rows whose extent is wider.
  const int widest = std::max(viewport()->width(), ContentsSize().width());
  for (int row = span.first; row <= span.last; ++row) {
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    option.rect = visualRect(index);
    option.rect.setWidth(std::min(widest, option.rect.width()));
    // One option serves all the rows, so state and palette group are set afresh for each;
    // otherwise a disabled or selected row would colour those after it.
    option.state = viewState;
    if (selections != nullptr && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      const bool rowEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
      if (!rowEnabled) option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(rowEnabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && current == index) {
      option.state |= QStyle::State_HasFocus;
      if (state() == EditingState) option.state |= QStyle::State_Editing;
    }
    if (alternatingRowColors()) {
      option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
      const QStyle::State rowState = option.state;
      // The style paints just the row's background here. The selected state is held back for the
      // delegate, which fills the highlight over it.
      option.state &= ~QStyle::State_Selected;
      style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
      option.state = rowState;
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

}  // namespace ui::qthost
