/*
 * Paints each item as one line of text and reports a size that does not depend on the text.
 * paint() splits the text at its TABs, takes the matching positions from ColumnStarts() and draws
 * piece i at start i, so both must split alike. The width comes from SetExtent(); a view that
 * keeps the size must ask again when the extent or the font changes.
 */
#include "ui/qt/list_item_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace ui::qthost {
namespace {
constexpr int kTextIndent = 2;  // pixels before the text, as a list box leaves
}

// With tabStop 40 and an average character of 6, a 33 pixel piece ends at 39 with its gap and the
// next starts at 40; a 35 pixel piece ends at 41, so the next starts at 80.
std::vector<int> ColumnStarts(const QFontMetrics& metrics, const QString& text, int tabStop) {
  std::vector<int> starts{0};
  if (tabStop <= 0) return starts;
  const int gap = std::max(1, metrics.averageCharWidth());
  const QStringList pieces = text.split(QLatin1Char('\t'));
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    const int end = starts.back() + metrics.horizontalAdvance(pieces[i]) + gap;
    starts.push_back((end + tabStop - 1) / tabStop * tabStop);
  }
  return starts;
}

ListItemDelegate::ListItemDelegate(int tabStopPixels, QObject* parent)
    : QStyledItemDelegate(parent), tabStopPixels_(tabStopPixels) {}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QWidget* widget = option.widget;
  const QPalette& palette = option.palette;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const bool enabled = (option.state & QStyle::State_Enabled) != 0;

  // ListView paints its rows with one painter, so the pen, font and clip set here must not leak
  // into the next row.
  painter->save();
  if (selected) painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
  QString text = index.data(Qt::DisplayRole).toString();
  // Without tab stops ColumnStarts() returns a single start, so no TAB may remain to split on: a
  // second piece would index past the end of starts.
  if (tabStopPixels_ <= 0) text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
  painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  // Tab stops count from the item's left edge, where the text starts.
  const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
  painter->setClipRect(option.rect);
  const QStringList pieces = text.split(QLatin1Char('\t'));
  const std::vector<int> starts = ColumnStarts(QFontMetrics(option.font), text, tabStopPixels_);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    painter->drawText(textRect.adjusted(starts[static_cast<std::size_t>(i)], 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
  }
  if ((option.state & QStyle::State_HasFocus) != 0) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return ItemSize(option.fontMetrics);
}

QSize ListItemDelegate::ItemSize(const QFontMetrics& metrics) const {
  return QSize(std::max(1, extent_), metrics.height());
}

}  // namespace ui::qthost
