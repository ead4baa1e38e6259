#pragma once
// The look of Windows 3.1 and 95 over Qt's classic Windows style: the
// Windows 95 colours, mnemonics always underlined, passwords as asterisks,
// and the black outline of the push button that Enter would press.
#include <QPalette>
#include <QProxyStyle>

namespace ui::qthost {

QPalette ClassicPalette();

class ClassicStyle final : public QProxyStyle {
 public:
  explicit ClassicStyle(QStyle* base) : QProxyStyle(base) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace ui::qthost
