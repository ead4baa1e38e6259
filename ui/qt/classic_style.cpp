/*
 * Supplies the palette and the proxy style that give Qt widgets a Windows 95 look. The style
 * answers three hints itself and paints the frame of default push buttons; all other hints and
 * elements go on to the base style. The frame takes its colours from the palette in the style
 * option, so the two parts work together.
 */
#include "ui/qt/classic_style.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace ui::qthost {

// The colours of the Windows 95 scheme: button face, 3-D shadows and
// highlights, navy selection.
QPalette ClassicPalette() {
  const QColor face(192, 192, 192), white(255, 255, 255), black(0, 0, 0);
  const QColor shadow(128, 128, 128), light(223, 223, 223), navy(0, 0, 128);
  // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
  // and window.
  QPalette palette(black, face, white, shadow, QColor(160, 160, 160), black, white, white, face);
  palette.setColor(QPalette::Midlight, light);
  palette.setColor(QPalette::Shadow, black);
  palette.setColor(QPalette::Highlight, navy);
  palette.setColor(QPalette::HighlightedText, white);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, black);
  // Only the Disabled group turns grey; the active and inactive groups keep the black set above.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, shadow);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  return palette;
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == QStyle::SH_UnderlineShortcut) return 1;
  if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
  // No delay: a typed character is masked at once instead of showing briefly.
  if (hint == QStyle::SH_LineEdit_PasswordMaskDelay) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  // The frame takes one pixel on each side, so a button under three pixels wide or high would have
  // no inside left and goes to the base style. The cast gives null for any other kind of option.
  if (element != CE_PushButtonBevel || button == nullptr ||
      !button->features.testFlag(QStyleOptionButton::DefaultButton) || button->rect.width() < 3 ||
      button->rect.height() < 3) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The default button: a one-pixel black frame, the usual bevel inside it
  // (pressed, the inside is flat with a dark edge).
  painter->save();
  painter->setPen(option->palette.color(QPalette::Shadow));
  painter->setBrush(Qt::NoBrush);
  // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height. A
  // 75 by 23 button is drawn as 74 by 22 to stay within its bounds.
  painter->drawRect(button->rect.adjusted(0, 0, -1, -1));
  painter->restore();
  QStyleOptionButton inner(*button);
  inner.rect = button->rect.adjusted(1, 1, -1, -1);
  // With the flag cleared on the copy, the base style does not add a default mark of its own
  // inside the frame.
  inner.features &= ~QStyleOptionButton::DefaultButton;
  if (inner.state.testFlag(State_Sunken)) {
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(option->palette.brush(QPalette::Button));
    painter->drawRect(inner.rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return;
  }
  QProxyStyle::drawControl(element, &inner, painter, widget);
}

}  // namespace ui::qthost
