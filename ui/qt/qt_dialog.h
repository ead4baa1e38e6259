#pragma once
// One dialog on screen: a top-level window laid out from its template, its
// controls, timers and procedure.
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/qt/controls.h"
#include "ui/qt/dialog_font.h"

class QEventLoop;

namespace ui::qthost {

class QtHost;
class QtDialog;

// The window of a dialog; its client area is the dialog's client area.
class DialogWindow final : public QWidget {
 public:
  DialogWindow(QtDialog& dialog, QWidget* parent, Qt::WindowFlags flags);
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QtDialog& dialog_;
};

class QtDialog final : public Dialog {
 public:
  QtDialog(QtHost& host, const DialogTemplate& tmpl, DialogProc& proc, QtDialog* owner);
  ~QtDialog() override;
  QtDialog(const QtDialog&) = delete;
  QtDialog& operator=(const QtDialog&) = delete;

  // Builds the window and its controls, runs OnInit, shows the window when
  // the template is visible or the dialog is modal.
  void Create(QWidget* parentWindow, bool modal);

  // Dialog
  const std::string& TemplateName() const override { return template_.name; }
  void SetCaption(std::string_view text) override;
  bool HasControl(int id) const override;
  std::string GetText(int id, std::size_t limit) const override;
  void SetText(int id, std::string_view text) override;
  void Show(int id, bool show) override;
  bool IsVisible(int id) const override;
  void Enable(int id, bool enable) override;
  bool IsEnabled(int id) const override;
  void SetFocus(int id) override;
  void SelectAllText(int id) override;
  void ResetList(int id) override;
  void SetItems(int id, std::vector<std::string> items) override;
  void SetListModel(int id, const ListModel* model) override;
  int AddItem(int id, std::string_view text) override;
  int InsertItem(int id, int row, std::string_view text) override;
  void DeleteItem(int id, int row) override;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int row) const override;
  int GetSelection(int id) const override;
  void SetSelection(int id, int row) override;
  void SetHorizontalExtent(int id, int pixels) override;
  int ControlAt(Point p) const override;
  Rect ControlRect(int id) const override;
  Rect ClientRect() const override;
  void CenterOverOwner() override;
  void Invalidate() override;
  void SetCursor(std::string_view cursorName) override;
  void RestoreCursor() override;
  void CaptureMouse(int id) override;
  void ReleaseMouse() override;
  void SetTimer(int timerId, unsigned milliseconds) override;
  void KillTimer(int timerId) override;
  void End(int result) override;
  void Destroy() override;

  // Host side.
  bool Alive() const { return window_ != nullptr && !destroyed_; }
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  QWidget* Window() const { return window_; }
  const DialogTemplate& Template() const { return template_; }
  const DialogFont& Font() const { return font_; }
  void SetModalLoop(QEventLoop* loop) { modalLoop_ = loop; }

  Control* FindControl(int id) const;
  // The control that widget belongs to (it or one of its ancestors).
  Control* ControlContaining(const QWidget* widget) const;
  QWidget* ControlWidget(int id) const;

  // What the window receives.
  void HandleEnter(Control* focused);
  void HandleEscape();
  void HandleClose();
  void HandleMouseDown(MouseButton button, QPoint at);
  void HandleKey(int virtualKey);
  void Paint(QPainter& painter);
  void FocusEntered(Control* control);
  void FocusLeft(Control* control);
  // The window is going (with its owner's, for one): nothing may use it.
  void WindowDeleted(const DialogWindow* window);

 private:
  void Notify(int id, int code);
  void BuildControls();
  void ConnectMnemonics();
  void RefreshColours();
  void PlaceWindow();
  int DefaultButtonId() const;
  void ShowDefaultButton(Control* focused);
  ListControl* FindList(int id) const;
  // A control being hidden or disabled gives up the focus.
  void DropFocusFrom(Control* control);

  QtHost& host_;
  DialogTemplate template_;
  DialogProc& proc_;
  QtDialog* owner_;
  DialogFont font_;
  DialogWindow* window_ = nullptr;
  QPointer<DialogWindow> doomedWindow_;  // destroyed, deletion still pending
  std::vector<std::unique_ptr<Control>> controls_;  // template order
  QHash<const QWidget*, Control*> controlOfWidget_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  std::optional<QColor> dialogColour_;
  QEventLoop* modalLoop_ = nullptr;
  bool ended_ = false;
  bool destroyed_ = false;
  bool painting_ = false;
  bool centreWhenShown_ = false;
  int result_ = 0;
};

}  // namespace ui::qthost
