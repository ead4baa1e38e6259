/*
 * Builds a Qt message box from Windows message box style bits and turns the button pressed back
 * into a Windows id. BuildMessageBox() reads the buttons, icon and default button out of the style
 * and settles what Escape does; the box then sizes itself from its text when shown.
 * MessageBoxResult() is the way back once the box has been answered.
 */
#include "ui/qt/message_box.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/qt/text_codec.h"

namespace ui::qthost {
namespace {

struct ButtonChoice {
  QMessageBox::StandardButton button;
  const char* text;  // the Windows captions, with their mnemonics
};

// The order matters, because DefaultPosition() counts into this list. It does not set the order on
// screen: the buttons reach Qt as a set of flags. The list is never empty, as an unknown style
// gives OK alone.
std::vector<ButtonChoice> ButtonsOf(unsigned style) {
  const ButtonChoice ok{QMessageBox::Ok, "OK"};
  const ButtonChoice cancel{QMessageBox::Cancel, "Cancel"};
  const ButtonChoice yes{QMessageBox::Yes, "&Yes"};
  const ButtonChoice no{QMessageBox::No, "&No"};
  const ButtonChoice retry{QMessageBox::Retry, "&Retry"};
  const ButtonChoice abort{QMessageBox::Abort, "&Abort"};
  const ButtonChoice ignore{QMessageBox::Ignore, "&Ignore"};
  switch (style & mb::kButtonMask) {
    case mb::kOkCancel: return {ok, cancel};
    case mb::kAbortRetryIgnore: return {abort, retry, ignore};
    case mb::kYesNoCancel: return {yes, no, cancel};
    case mb::kYesNo: return {yes, no};
    case mb::kRetryCancel: return {retry, cancel};
    default: return {ok};
  }
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & mb::kIconMask) {
    case mb::kIconStop: return QMessageBox::Critical;
    case mb::kIconQuestion: return QMessageBox::Question;
    case mb::kIconExclamation: return QMessageBox::Warning;
    case mb::kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

std::size_t DefaultPosition(unsigned style) {
  switch (style & mb::kDefMask) {
    case mb::kDefButton2: return 1;
    case mb::kDefButton3: return 2;
    default: return 0;
  }
}

// A Yes/No or Abort/Retry/Ignore box has no answer for Escape on Windows;
// Qt would take one of its buttons.
class IgnoreEscape final : public QObject {
 public:
  using QObject::QObject;

 protected:
  // A key press that the focused button does not use travels up to the box, where this filter
  // swallows it before the box can close.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Room a caption needs beside its text: the system menu and close buttons.
constexpr int kCaptionRoom = 50;

// As wide as the text's widest line; a text wider than the limit wraps there.
void FitToText(QMessageBox& box) {
  // This is the name Qt itself gives the text label. Where it is not found, the box keeps the size
  // Qt chose.
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QLayout* layout = box.layout();
  if (label == nullptr || layout == nullptr) return;
  const QFontMetrics metrics(label->font());
  const QString text = label->text();
  int natural = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    natural = std::max(natural, metrics.horizontalAdvance(line));
  }
  const int limit = MessageTextWidthLimit(box);
  const bool wraps = natural > limit;
  // The widest line once wrapped at the limit: the box shrinks to it.
  const int width =
      wraps ? metrics.boundingRect(QRect(0, 0, limit, 1 << 20), Qt::TextWordWrap, text).width() : natural;
  const QMargins margins = label->contentsMargins();
  label->setWordWrap(wraps);
  label->setFixedWidth(width + margins.left() + margins.right() + 2 * label->margin());
  // Makes the layout take in the label's new width before its sizes are read below.
  layout->activate();
  const int boxWidth =
      std::max(layout->totalMinimumSize().width(),
               std::min(box.fontMetrics().horizontalAdvance(box.windowTitle()) + kCaptionRoom, limit));
  // Wrapped text gets taller as it gets narrower, so the height has to be asked for at the chosen
  // width.
  const int boxHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(boxWidth)
                                                    : layout->totalMinimumSize().height();
  box.setFixedSize(boxWidth, boxHeight);
}

// Sizes itself from its text once Qt has laid it out.
class FittedMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    // The base class comes first because it does sizing of its own on show, which would otherwise
    // replace the fitted size.
    QMessageBox::showEvent(event);
    FitToText(*this);
  }
};

}  // namespace

int MessageTextWidthLimit(const QWidget& box) {
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 640;
  // Multiplied before dividing to keep the precision: 1920 gives 1200, and the 640 used without a
  // screen gives 400.
  return std::max(1, screenWidth * 5 / 8);
}

// The caller owns the box, but it is also a Qt child of owner, so the caller must destroy it
// before owner goes.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, std::string_view text,
                                             std::string_view caption, unsigned style) {
  std::unique_ptr<QMessageBox> box = std::make_unique<FittedMessageBox>(owner);
  box->setWindowTitle(DecodeText(caption));
  // Markup in the text is shown as typed, which also keeps FitToText() right in measuring the text
  // line by line.
  box->setTextFormat(Qt::PlainText);
  box->setText(DecodeText(text));
  box->setIcon(IconOf(style));
  box->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::NonModal);

  const std::vector<ButtonChoice> buttons = ButtonsOf(style);
  QMessageBox::StandardButtons standard;
  for (const ButtonChoice& choice : buttons) standard |= choice.button;
  box->setStandardButtons(standard);
  // button() finds these because setStandardButtons() has just created them; the captions replace
  // Qt's own.
  for (const ButtonChoice& choice : buttons) box->button(choice.button)->setText(QLatin1String(choice.text));
  // A style may name a button the box lacks: the third of OK and Cancel is position 2, cut to 1,
  // so Cancel becomes the default.
  const std::size_t position = std::min(DefaultPosition(style), buttons.size() - 1);
  box->setDefaultButton(buttons[position].button);
  // Escape answers Cancel where there is one, OK in a box with OK alone.
  if (standard.testFlag(QMessageBox::Cancel)) {
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.size() == 1) {
    box->setEscapeButton(buttons.front().button);
  } else {
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new IgnoreEscape(box.get()));
  }
  return box;
}

int MessageBoxResult(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return kIdOk;
    case QMessageBox::Cancel: return kIdCancel;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    case QMessageBox::Retry: return kIdRetry;
    case QMessageBox::Abort: return kIdAbort;
    case QMessageBox::Ignore: return kIdIgnore;
    // Any value that is none of the buttons above, such as NoButton, counts as Cancel.
    default: return kIdCancel;
  }
}

}  // namespace ui::qthost
