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
// that leaves at least one average character after the piece before it.
// (Windows asks for no gap: with our dialog font "192.168.7.20" ends a
// pixel before a stop and would run into the name after it.)
std::vector<int> ColumnStarts(const QFontMetrics& metrics, const QString& text, int tabStop);

class ListItemDelegate final : public QStyledItemDelegate {
 public:
  // tabStopPixels 0: a TAB shows as a blank.
  ListItemDelegate(int tabStopPixels, QObject* parent);

  void SetExtent(int pixels) { extent_ = pixels; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Every item's size: the extent wide, a line of the font tall.
  QSize ItemSize(const QFontMetrics& metrics) const;

 private:
  int tabStopPixels_;
  int extent_ = 0;
};

}  // namespace ui::qthost
