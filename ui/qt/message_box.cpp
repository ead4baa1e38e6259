#include "ui/qt/message_box.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/qt/text_codec.h"

namespace ui::qthost {
namespace {

struct ButtonChoice {
  QMessageBox::StandardButton button;
  const char* text;  // the Windows captions, with their mnemonics
};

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
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, std::string_view text,
                                             std::string_view caption, unsigned style) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(DecodeText(caption));
  box->setTextFormat(Qt::PlainText);
  box->setText(DecodeText(text));
  box->setIcon(IconOf(style));
  box->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::NonModal);

  const std::vector<ButtonChoice> buttons = ButtonsOf(style);
  QMessageBox::StandardButtons standard;
  for (const ButtonChoice& choice : buttons) standard |= choice.button;
  box->setStandardButtons(standard);
  for (const ButtonChoice& choice : buttons) box->button(choice.button)->setText(QLatin1String(choice.text));
  const std::size_t position = std::min(DefaultPosition(style), buttons.size() - 1);
  box->setDefaultButton(buttons[position].button);
  // Escape answers Cancel where there is one, OK in a box with OK alone.
  if (standard.testFlag(QMessageBox::Cancel)) {
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.size() == 1) {
    box->setEscapeButton(buttons.front().button);
  } else {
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
    default: return kIdCancel;
  }
}

}  // namespace ui::qthost
