// Push buttons, default buttons, group boxes, check boxes and radio buttons.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/qt/controls.h"
#include "ui/qt/dialog_font.h"

namespace ui::qthost {
namespace {

// Wraps push buttons, check boxes and radio buttons alike; what differs for push buttons is
// decided by a qobject_cast on the widget.
class ButtonControl final : public Control {
 public:
  ButtonControl(const ControlTemplate& tmpl, QAbstractButton* button, const ControlEnvironment& env)
      : Control(tmpl, button), button_(button) {
    shown_.Set(tmpl.text, DecodeText(tmpl.text));
    button_->setText(DecodeText(tmpl.text));
    // The id and the notify function are copied into the handler, because tmpl and env are only
    // references that need not outlive this constructor.
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    // Qt emits clicked for a user's click but not for setChecked, so a check mark set by the
    // program sends no kBnClicked.
    QObject::connect(button_, &QAbstractButton::clicked, button_,
                     [send, id] { send(id, notify::kBnClicked); });
    if (auto* push = qobject_cast<QPushButton*>(button_)) {
      // Inside a QDialog, Qt turns autoDefault on and would move the default mark to whichever
      // button has the focus. With it off, the mark changes only through setDefault, here and in
      // ShowAsDefault.
      push->setAutoDefault(false);
      push->setDefault(IsDefaultPushButton());
    }
  }

  std::string GetText() const override { return shown_.BytesFor(button_->text()); }
  void SetText(std::string_view bytes) override {
    const QString text = DecodeText(bytes);
    shown_.Set(bytes, text);
    button_->setText(text);
  }

  bool IsPushButton() const override { return qobject_cast<QPushButton*>(button_) != nullptr; }
  bool IsDefaultPushButton() const override {
    // Only the type bits are compared, so other style flags on the button do not matter.
    return IsPushButton() && (Template().style & style::kBsTypeMask) == style::kBsDefPushButton;
  }
  void ShowAsDefault(bool on) override {
    // Check boxes and radio buttons fail the cast and ignore the call.
    if (auto* push = qobject_cast<QPushButton*>(button_)) push->setDefault(on);
  }
  CtlColorKind ColorKind() const override { return CtlColorKind::kButton; }

 private:
  QAbstractButton* button_;
  TextWithBytes shown_;
};

class GroupBoxControl final : public Control {
 public:
  GroupBoxControl(const ControlTemplate& tmpl, QGroupBox* box) : Control(tmpl, box), box_(box) {
    SetText(tmpl.text);
    box_->setFocusPolicy(Qt::NoFocus);
    // Clicks go through to what lies beneath, as over a Windows group box.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  std::string GetText() const override { return shown_.BytesFor(box_->title()); }
  void SetText(std::string_view bytes) override {
    const QString text = DecodeText(bytes);
    shown_.Set(bytes, text);
    box_->setTitle(text);
  }
  CtlColorKind ColorKind() const override { return CtlColorKind::kButton; }

 private:
  QGroupBox* box_;
  TextWithBytes shown_;
};

}  // namespace

// Makes the Qt widget as a child of the dialog, then the Control that keeps a plain pointer to it.
// A group box returns early, since it takes no focus and sends no clicks.
std::unique_ptr<Control> MakeButtonControl(const ControlTemplate& tmpl, QWidget* dialog,
                                           const ControlEnvironment& env) {
  const QRect rect = env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  const uint32_t type = tmpl.style & style::kBsTypeMask;
  if (type == style::kBsGroupBox) {
    auto* box = new QGroupBox(dialog);
    box->setGeometry(rect);
    return std::make_unique<GroupBoxControl>(tmpl, box);
  }
  QAbstractButton* button = nullptr;
  if (type == style::kBsCheckBox || type == style::kBsAutoCheckBox) {
    button = new QCheckBox(dialog);
  } else if (type == style::kBsRadioButton || type == style::kBsAutoRadioButton) {
    button = new QRadioButton(dialog);
  } else {
    // Every type not named above becomes a push button, and so answers true to IsPushButton.
    button = new QPushButton(dialog);
  }
  button->setGeometry(rect);
  ApplyFocusPolicy(button, tmpl);
  return std::make_unique<ButtonControl>(tmpl, button, env);
}

}  // namespace ui::qthost
