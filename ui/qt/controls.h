#pragma once
// The controls of a dialog, one object per template statement, each over
// the Qt widget that shows it. Notifications go out only for what the user
// does; the program's own changes (text, items, selection) send none.
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/qt/text_codec.h"

namespace ui::qthost {

struct DialogFont;
class ImageResources;
class ItemListModel;

// Where a control sends its notifications (the dialog's command message).
using NotifyFn = std::function<void(int id, int code)>;

struct ControlEnvironment {
  const DialogFont* font = nullptr;
  ImageResources* images = nullptr;
  NotifyFn notify;
};

// ES_WANTRETURN: a multiline edit that takes Enter for itself.
inline constexpr uint32_t kEsWantReturn = 0x1000;

class Control {
 public:
  Control(const ControlTemplate& tmpl, QWidget* widget) : template_(tmpl), widget_(widget) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlTemplate& Template() const { return template_; }
  int Id() const { return template_.id; }
  QWidget* Widget() const { return widget_; }

  virtual std::string GetText() const = 0;
  virtual void SetText(std::string_view bytes) = 0;
  virtual void SelectAllText() {}

  // Set-focus and kill-focus notification codes, when the class sends them.
  virtual std::optional<std::pair<int, int>> FocusCodes() const { return std::nullopt; }
  // The widget that takes the keyboard focus and the mouse capture.
  virtual QWidget* FocusWidget() const { return widget_; }
  virtual QWidget* CaptureWidget() const { return widget_; }

  virtual bool IsPushButton() const { return false; }
  virtual bool IsDefaultPushButton() const { return false; }
  // The thick frame of the button that Enter would press.
  virtual void ShowAsDefault(bool) {}
  virtual bool TakesEnter() const { return false; }

  // A static text with a mnemonic hands the focus to the control after it.
  virtual bool WantsMnemonicTarget() const { return false; }
  virtual void SetMnemonicTarget(QWidget*) {}

  // Background from the dialog's control-colour answer (nullopt: default).
  virtual CtlColorKind ColorKind() const { return CtlColorKind::kOther; }
  virtual void SetBackground(std::optional<QColor>) {}

 private:
  ControlTemplate template_;
  QWidget* widget_;
};

// List boxes and combo boxes: a control with a list of items.
class ListControl : public Control {
 public:
  using Control::Control;

  virtual ItemListModel& Items() const = 0;
  virtual int Selection() const = 0;
  // -1 or a row out of range: no selection.
  virtual void SetSelection(int row) = 0;
  virtual void SetHorizontalExtent(int) {}

  void Reset();
  void Replace(std::vector<std::string> items);
  void SetModel(const ui::ListModel* model);
  int Add(std::string_view bytes);
  int Insert(int row, std::string_view bytes);
  void Remove(int row);

 protected:
  // Around every change the program makes to the items: the control keeps
  // what Windows keeps (the selected item, the edit text) and tells no one.
  virtual void BeginItemsChange() {}
  virtual void EndItemsChange(bool listCleared) = 0;
};

std::unique_ptr<Control> MakeControl(const ControlTemplate& tmpl, QWidget* dialog,
                                     const ControlEnvironment& env);

// Per class, in their own files.
std::unique_ptr<Control> MakeButtonControl(const ControlTemplate&, QWidget*, const ControlEnvironment&);
std::unique_ptr<Control> MakeStaticControl(const ControlTemplate&, QWidget*, const ControlEnvironment&);
std::unique_ptr<Control> MakeEditControl(const ControlTemplate&, QWidget*, const ControlEnvironment&);
std::unique_ptr<Control> MakeListBoxControl(const ControlTemplate&, QWidget*, const ControlEnvironment&);
std::unique_ptr<Control> MakeComboBoxControl(const ControlTemplate&, QWidget*, const ControlEnvironment&);

// Keyboard focus as Windows gives it: tab stops take Tab, others a click only.
void ApplyFocusPolicy(QWidget* widget, const ControlTemplate& tmpl);

// '&' marks the next character as mnemonic and "&&" is one '&'; the text
// without the marks.
QString StripMnemonics(const QString& text);

}  // namespace ui::qthost
