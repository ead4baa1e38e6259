#pragma once
// How a list box draws its items: one line of text each, the font's height
// tall, TAB characters as column stops where the list uses tab stops, and
// as wide as the list's horizontal extent (which sets how far it scrolls).
#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>
#include <vector>

namespace ui::qthost {

// Where each TAB-separated piece of text starts, in pixels from the text's
// left edge: a piece after a TAB starts at the first multiple of tabStop
// beyond the end of the piece before it, as Windows expands tabs.
std::vector<int> ColumnStarts(const QFontMetrics& metrics, const QString& text, int tabStop);

class ListItemDelegate final : public QStyledItemDelegate {
 public:
  // tabStopPixels 0: a TAB shows as a blank.
  ListItemDelegate(int tabStopPixels, QObject* parent);

  void SetExtent(int pixels) { extent_ = pixels; }
  int Extent() const { return extent_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int tabStopPixels_;
  int extent_ = 0;
};

}  // namespace ui::qthost
