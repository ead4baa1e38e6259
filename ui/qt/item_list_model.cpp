/*
 * Feeds a view with rows from one of two places: the model's own items_ or, while source_ is set,
 * the program's list. SetSource empties items_, and Clear and Replace drop the source, so the two
 * are not in use together. The source is not owned and must stay alive until it is replaced or
 * dropped. Whole swaps reach the views as resets, single rows as inserts or removals.
 */
#include "ui/qt/item_list_model.h"

#include <algorithm>

#include "ui/qt/text_codec.h"

namespace ui::qthost {
namespace {

bool LessCaseBlind(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

ItemListModel::ItemListModel(bool sorted, QObject* parent)
    : QAbstractListModel(parent), sorted_(sorted) {}

ItemListModel::Item ItemListModel::MakeItem(std::string bytes) {
  Item item;
  // Decoded before the bytes are moved away, and kept so that sorting and painting need not decode
  // again.
  item.text = DecodeText(bytes);
  item.bytes = std::move(bytes);
  return item;
}

std::string ItemListModel::Bytes(int row) const {
  if (source_) return source_->RowText(static_cast<std::size_t>(row));
  return items_[static_cast<std::size_t>(row)].bytes;
}

QString ItemListModel::Text(int row) const {
  if (source_) return DecodeText(source_->RowText(static_cast<std::size_t>(row)));
  return items_[static_cast<std::size_t>(row)].text;
}

void ItemListModel::SetSource(const ui::ListModel* source) {
  beginResetModel();
  items_.clear();
  source_ = source;
  endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Text(index.row());
  return {};
}

void ItemListModel::Clear() {
  beginResetModel();
  items_.clear();
  source_ = nullptr;
  endResetModel();
}

void ItemListModel::Replace(std::vector<std::string> items) {
  std::vector<Item> made;
  made.reserve(items.size());
  for (std::string& bytes : items) made.push_back(MakeItem(std::move(bytes)));
  if (sorted_) {
    // Stable, so items equal but for case keep the given order: b, A, a becomes A, a, b.
    std::stable_sort(made.begin(), made.end(),
                     [](const Item& a, const Item& b) { return LessCaseBlind(a.text, b.text); });
  }
  beginResetModel();
  items_ = std::move(made);
  source_ = nullptr;
  endResetModel();
}

int ItemListModel::Add(std::string bytes) {
  if (source_) return Insert(-1, std::move(bytes));
  Item item = MakeItem(std::move(bytes));
  std::size_t row = items_.size();
  if (sorted_) {
    // Relies on items_ being in order already; adding PEAR to apple, Pear gives row 2, after its
    // equal.
    const auto at = std::upper_bound(
        items_.begin(), items_.end(), item.text,
        [](const QString& text, const Item& other) { return LessCaseBlind(text, other.text); });
    row = static_cast<std::size_t>(at - items_.begin());
  }
  beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(row), std::move(item));
  endInsertRows();
  return static_cast<int>(row);
}

int ItemListModel::Insert(int row, std::string bytes) {
  // A source has gained the row already, so five rows now mean four before, and -1 stands for row
  // 4; bytes goes unused then.
  const int count = Count() - (source_ ? 1 : 0);
  if (row == -1) row = count;
  if (row < 0 || row > count) return -1;
  beginInsertRows(QModelIndex(), row, row);
  if (!source_) items_.insert(items_.begin() + row, MakeItem(std::move(bytes)));
  endInsertRows();
  return row;
}

bool ItemListModel::Remove(int row) {
  // A source has lost the row already: with four rows left, rows 0 to 4 are valid.
  if (row < 0 || row >= Count() + (source_ ? 1 : 0)) return false;
  beginRemoveRows(QModelIndex(), row, row);
  if (!source_) items_.erase(items_.begin() + row);
  endRemoveRows();
  return true;
}

}  // namespace ui::qthost
