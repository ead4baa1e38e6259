#pragma once
// One dialog of the Win32 host: a real dialog window made by the dialog
// manager from the compiled template, driven by the program's procedure.
#include "ui/win32/windows_api.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_host.h"
#include "ui/win32/model_combo.h"

namespace ui::win32host {

class Win32Host;

class Win32Dialog final : public Dialog, private DropDownOwner {
 public:
  // The LB_ or CB_ messages of a list control.
  struct ListMessages;

  Win32Dialog(Win32Host& host, const DialogTemplate& tmpl, DialogProc& proc, Win32Dialog* owner, bool modal);
  ~Win32Dialog() override;
  Win32Dialog(const Win32Dialog&) = delete;
  Win32Dialog& operator=(const Win32Dialog&) = delete;

  // The dialog procedure the dialog manager calls; lParam of
  // WM_INITDIALOG is the Win32Dialog.
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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
  HWND Window() const { return window_; }
  bool Alive() const { return window_ != nullptr && !destroyed_; }
  bool Ended() const { return ended_; }
  // The dialog manager made the window and sent WM_INITDIALOG.
  bool Initialised() const { return initialised_; }
  bool Modal() const { return modal_; }
  int Result() const { return result_; }
  Win32Dialog* Owner() const { return owner_; }
  // The control that window is or lies in; 0 when none.
  int ControlIdOf(HWND window) const;
  // The list a combo box drops down: the host's own for a model's rows
  // (nullptr until first needed), else the combo box's.
  HWND DropDownListOf(int id) const;

 private:

  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL OnInitDialog();
  void OnCommandMessage(int id, int code, HWND from);
  void RestoreComboText(int id);
  bool PassesNotification(const ControlTemplate& control, int code) const;
  INT_PTR OnCtlColorMessage(UINT message, HDC dc);
  void Paint();
  void HandleClose();

  HWND Control(int id) const;
  const ControlTemplate* TemplateOf(int id) const;
  const ListMessages* ListOf(int id) const;
  bool Sorted(int id) const;
  bool SingleLine(int id) const;
  bool HasEditPart(int id) const;
  std::string WindowText(HWND window) const;
  // A list fed by a model: an owner-data list box, or a drop-down combo
  // box whose own list stays empty; it drops down an owner-data list of the
  // host's (model_combo.h), and the host keeps its selection.
  struct ModelList {
    const ListModel* model = nullptr;
    int selection = -1;        // a combo box's
    HWND dropDown = nullptr;   // a combo box's list, made when first needed
    bool droppedDown = false;
    bool focused = false;      // a combo box's edit part has the focus
  };
  const ModelList* ModelOf(int id) const;
  // A combo box fed by a model.
  const ModelList* ModelCombo(int id) const;
  // The combo box whose drop-down list that is; 0 when none.
  int ComboOfDropDown(HWND list) const;
  bool TakesModel(int id) const;
  void DropModel(int id);
  // DropDownOwner
  bool IsDroppedDown(int id) const override;
  void ShowDropDown(int id, bool show) override;
  void DropDownKey(int id, UINT key) override;
  void DropDownRowPicked(int id, int row) override;
  bool DropDownWheel(int id, WPARAM wParam, LPARAM lParam) override;
  // The drop-down list made, holding as many rows as the model and the
  // chosen one; nullptr when it cannot be made.
  HWND SyncedDropDown(int id);
  // The user chose a row of a combo box fed by a model.
  void ChooseComboRow(int id, int row);
  INT_PTR OnDrawItem(const DRAWITEMSTRUCT& item);
  INT_PTR OnMeasureItem(MEASUREITEMSTRUCT& item);
  int SortedRow(HWND list, const ListMessages& messages, std::string_view text) const;
  std::string ItemTextOf(HWND list, const ListMessages& messages, int row) const;
  void DropFocusFrom(HWND control);
  int DefaultButtonId() const;
  void UpdateDefaultButton();
  HBRUSH BrushFor(Rgb colour);

  Win32Host& host_;
  DialogTemplate template_;
  DialogProc& proc_;
  Win32Dialog* owner_;
  bool modal_;
  HWND window_ = nullptr;
  bool ended_ = false;
  bool initialised_ = false;
  bool detached_ = false;  // the host is going: no more calls into the program
  int defaultId_ = 0;
  bool destroyed_ = false;
  bool initialising_ = false;
  bool focusGivenInInit_ = false;
  bool painting_ = false;
  bool keepFocusOnDialog_ = false;
  int result_ = 0;
  // Above zero while the program changes a control: the controls'
  // notifications then are not the user's and go to no one.
  int programChanges_ = 0;
  std::map<uint32_t, HBRUSH> brushes_;
  std::map<int, std::string> comboTexts_;  // a procedure's answer to a row picked, until restored
  std::map<int, ModelList> modelLists_;
  mutable std::map<int, HWND> controls_;  // the controls' windows by id
};

}  // namespace ui::win32host
