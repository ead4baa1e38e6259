#pragma once
// A dialog of the script host: a model of the real controls built from the
// template (text, visibility, enabled state, focus, lists, selection, timers)
// that the program acts on by id and the script acts on as a user would.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/script/script_painter.h"

namespace ui::script {

// The control classes the transcript names.
enum class ControlKind {
  kButton, kDefButton, kEdit, kPassword, kComboBox, kListBox, kStatic, kGroupBox, kFrame, kIcon
};
const char* KindName(ControlKind kind);
ControlKind KindOf(const ControlTemplate& control);

struct ControlState {
  const ControlTemplate* tmpl = nullptr;
  ControlKind kind = ControlKind::kStatic;
  std::string text;  // a combo box's edit part
  bool visible = true;
  bool enabled = true;
  std::vector<std::string> items;
  const ListModel* model = nullptr;  // rows kept by the program, in place of items
  int selection = -1;
  int horizontalExtent = 0;
  // The whole text is selected (SelectAllText); a new text, typed or set,
  // and the loss of the focus drop the selection.
  bool textSelected = false;

  int Id() const { return tmpl->id; }
  bool IsList() const { return kind == ControlKind::kListBox || kind == ControlKind::kComboBox; }
  int RowCount() const { return static_cast<int>(model ? model->RowCount() : items.size()); }
  std::string RowText(int row) const;
  bool IsEditField() const { return kind == ControlKind::kEdit || kind == ControlKind::kPassword; }
  // Takes one line of text only: an edit field without ES_MULTILINE, a combo box's edit part.
  bool IsSingleLine() const;
  // A combo box whose list is all there is (no edit part to type into).
  bool IsDropDownList() const;
  bool IsSimpleCombo() const;
  bool Sorted() const;
  bool ReadOnly() const;
};

class ScriptDialog;

// What a dialog needs of its host.
class DialogSite {
 public:
  // A dialog has ended; result is the EndDialog result or "destroyed".
  virtual void DialogEnded(ScriptDialog& dialog, const std::string& result) = 0;
  virtual int64_t Now() const = 0;
  virtual uint64_t NextSerial() = 0;

 protected:
  ~DialogSite() = default;
};

struct TimerState {
  unsigned interval = 0;
  int64_t due = 0;
  uint64_t serial = 0;  // tells a timer from one set again under its id
};

class ScriptDialog final : public Dialog {
 public:
  ScriptDialog(const DialogTemplate& tmpl, DialogProc& proc, DialogSite& site);

  // Dialog
  const std::string& TemplateName() const override { return tmpl_.name; }
  void SetCaption(std::string_view text) override { caption_ = std::string(text); }
  bool HasControl(int id) const override { return Find(id) != nullptr; }
  std::string GetText(int id, std::size_t limit = 128) const override;
  void SetText(int id, std::string_view text) override;
  void Show(int id, bool show) override;
  bool IsVisible(int id) const override;
  void Enable(int id, bool enable) override;
  bool IsEnabled(int id) const override;
  void SetFocus(int id) override;
  void SelectAllText(int id) override;
  void ResetList(int id) override;
  void SetItems(int id, std::vector<std::string> items) override;
  int AddItem(int id, std::string_view text) override;
  int InsertItem(int id, int row, std::string_view text) override;
  void DeleteItem(int id, int row) override;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int row) const override;
  int GetSelection(int id) const override;
  void SetSelection(int id, int row) override;
  void SetHorizontalExtent(int id, int pixels) override;
  void SetListModel(int id, const ListModel* model) override;
  int ControlAt(Point p) const override;
  Rect ControlRect(int id) const override;
  Rect ClientRect() const override;
  void CenterOverOwner() override {}
  void Invalidate() override;
  void SetCursor(std::string_view) override {}
  void RestoreCursor() override {}
  void CaptureMouse(int) override {}
  void ReleaseMouse() override {}
  void SetTimer(int timerId, unsigned milliseconds) override;
  void KillTimer(int timerId) override;
  void End(int result) override;
  void Destroy() override;

  // The host's side.
  const DialogTemplate& Template() const { return tmpl_; }
  const std::string& Caption() const { return caption_; }
  DialogProc& Proc() { return proc_; }
  // Ended by End or Destroy: it gets no more messages.
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  const std::vector<ControlState>& Controls() const { return controls_; }
  ControlState* Find(int id);
  const ControlState* Find(int id) const;
  // After init: when the procedure gave the focus to nothing, the first
  // visible, enabled tab stop gets it.
  void FocusFirstTabStop();
  // Moves the focus, with the kill-focus and set-focus notifications.
  void MoveFocus(ControlState* to);
  // A command to the procedure, unless the dialog has ended.
  void Notify(int id, int code);
  // A row chosen as the user does: selection, edit part, notification.
  void UserSelect(ControlState& control, int row);
  void UserType(ControlState& control, std::string_view text);
  // The end of a modal dialog's loop: a dialog that has not ended ends with
  // its current result; then it is destroyed.
  void FinishModal();

  const std::map<int, TimerState>& Timers() const { return timers_; }
  // Fires the timer when it is still the one set under that serial.
  void FireTimer(int timerId, uint64_t serial);

  // The control with the focus, 0 when none has it.
  int FocusedId() const;

  // Painting: a dialog is painted when it opens and after Invalidate, the
  // next time the program waits for the user.
  bool NeedsPaint() const { return needsPaint_ && !ended_; }
  void Paint(const ResourceScript& resources);
  const std::vector<PaintOp>& LastPaint() const { return lastPaint_; }

  // The `dump` lines.
  std::vector<std::string> Dump() const;

 private:
  int IndexOf(const ControlState* control) const;
  void SelectRow(ControlState& control, int row);
  void LoseFocusIf(const ControlState& control);

  const DialogTemplate& tmpl_;
  DialogProc& proc_;
  DialogSite& site_;
  std::string caption_;
  std::vector<ControlState> controls_;
  int focus_ = -1;  // index into controls_
  std::map<int, TimerState> timers_;
  bool needsPaint_ = true;
  bool painting_ = false;
  std::vector<PaintOp> lastPaint_;
  bool ended_ = false;
  bool destroyed_ = false;
  int result_ = 0;
};

}  // namespace ui::script
