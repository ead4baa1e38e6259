#pragma once
// The items of a list box or of a combo box's list: one flat vector, so that
// a list of 100,000 items is filled in one step and shown by a view that
// asks only for the rows it paints.
#include <QAbstractListModel>
#include <QString>
#include <string>
#include <vector>

#include "ui/list_model.h"

namespace ui::qthost {

class ItemListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  ItemListModel(bool sorted, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  bool Sorted() const { return sorted_; }
  int Count() const {
    return static_cast<int>(source_ ? source_->RowCount() : items_.size());
  }
  // The bytes the item was added with.
  std::string Bytes(int row) const;
  QString Text(int row) const;

  // The rows of a program's own model in place of items of its own: texts
  // are asked for only as rows are shown. Insert and Remove then only tell
  // the views of a row the source has gained or lost already.
  void SetSource(const ui::ListModel* source);

  void Clear();
  void Replace(std::vector<std::string> items);
  // Sorted lists put the item after the last one that compares equal,
  // case-blind; others append. Returns the row.
  int Add(std::string bytes);
  // row -1 appends; a row past the end fails with -1. Never sorts.
  int Insert(int row, std::string bytes);
  bool Remove(int row);

 private:
  struct Item {
    std::string bytes;
    QString text;
  };
  static Item MakeItem(std::string bytes);

  bool sorted_;
  std::vector<Item> items_;
  const ui::ListModel* source_ = nullptr;
};

}  // namespace ui::qthost
