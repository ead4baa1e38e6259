#pragma once
// The dialog host: what the programs' dialog procedures need of a windowing
// system. Procedures receive messages and act on controls by id only; two hosts
// implement this, one with real windows (Qt) and one driven by a script.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/list_model.h"
#include "ui/resource_script.h"

namespace platform {
class Session;
}  // namespace platform

namespace ui {

// Command ids and results with their Windows values.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Notification codes carried by a command.
namespace notify {
constexpr int kBnClicked = 0;
constexpr int kEnSetFocus = 0x0100;
constexpr int kEnKillFocus = 0x0200;
constexpr int kEnChange = 0x0300;
constexpr int kLbnSelChange = 1;
constexpr int kLbnDblClk = 2;
constexpr int kLbnSetFocus = 4;
constexpr int kLbnKillFocus = 5;
constexpr int kCbnSelChange = 1;
constexpr int kCbnDblClk = 2;
constexpr int kCbnSetFocus = 3;
constexpr int kCbnKillFocus = 4;
constexpr int kCbnEditChange = 5;
constexpr int kCbnEditUpdate = 6;
}  // namespace notify

// Message box style flags with their Windows values.
namespace mb {
constexpr unsigned kOk = 0x0;
constexpr unsigned kOkCancel = 0x1;
constexpr unsigned kAbortRetryIgnore = 0x2;
constexpr unsigned kYesNoCancel = 0x3;
constexpr unsigned kYesNo = 0x4;
constexpr unsigned kRetryCancel = 0x5;
constexpr unsigned kButtonMask = 0xF;
constexpr unsigned kIconStop = 0x10;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconExclamation = 0x30;
constexpr unsigned kIconInformation = 0x40;
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kDefButton2 = 0x100;
constexpr unsigned kDefButton3 = 0x200;
constexpr unsigned kDefMask = 0xF00;
}  // namespace mb

struct Point {
  int x = 0, y = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class MouseButton { kLeft, kRight };

// What a control-colour request is for (CTLCOLOR_*).
enum class CtlColorKind { kDialog, kStatic, kButton, kEdit, kListBox, kOther };

// Drawing on a dialog while it paints. Coordinates are the host's own
// (pixels of the dialog's client area); take them from Dialog::ControlRect.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void SetPen(Rgb colour) = 0;
  virtual void Line(Point from, Point to) = 0;  // the end point is not drawn
  virtual void FillRect(Rect r, Rgb colour) = 0;
  // Size of a bitmap resource, or nullopt when it cannot be loaded.
  virtual std::optional<Point> BitmapSize(std::string_view bitmapName) = 0;
  // Copies width x height pixels of the bitmap to (x, y).
  virtual void DrawBitmap(std::string_view bitmapName, Point at, int width, int height) = 0;
};

// One open dialog, as its procedure sees it. Every control operation names
// the control by id; an id without a control does nothing (reads give empty
// results, counts 0, selections -1).
class Dialog {
 public:
  virtual ~Dialog() = default;

  virtual const std::string& TemplateName() const = 0;
  // The title bar text; a dialog opens with its template's caption.
  virtual void SetCaption(std::string_view text) = 0;

  virtual bool HasControl(int id) const = 0;
  // The text of a control (the edit part of a combo box); at most limit-1
  // characters, as with a buffer of limit bytes.
  virtual std::string GetText(int id, std::size_t limit = 128) const = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  virtual void Show(int id, bool show) = 0;
  virtual bool IsVisible(int id) const = 0;
  virtual void Enable(int id, bool enable) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void SetFocus(int id) = 0;
  virtual void SelectAllText(int id) = 0;

  // List boxes and the lists of combo boxes. A sorted control (LBS_SORT,
  // CBS_SORT) keeps AddItem and SetItems in order, case-blind.
  virtual void ResetList(int id) = 0;
  virtual void SetItems(int id, std::vector<std::string> items) = 0;  // replaces the list
  virtual int AddItem(int id, std::string_view text) = 0;            // index, -1 on failure
  virtual int InsertItem(int id, int row, std::string_view text) = 0;  // row -1: at the end
  virtual void DeleteItem(int id, int row) = 0;
  virtual int ItemCount(int id) const = 0;
  virtual std::string ItemText(int id, int row) const = 0;
  virtual int GetSelection(int id) const = 0;  // -1 when none
  // Selects row; -1 or a row out of range clears the selection (a combo box
  // then shows an empty edit part, otherwise the row's text). No notification.
  virtual void SetSelection(int id, int row) = 0;
  virtual void SetHorizontalExtent(int id, int pixels) = 0;
  // The list shows the rows of model (which must outlive it, or the list be
  // reset) in the model's order, sorted control or not. The program changes
  // the model first and then tells the list: InsertItem at the new row's
  // position, DeleteItem at the old one's; SetItems and ResetList drop the
  // model. A host without models of its own takes a copy of the rows, in
  // the model's order: InsertItem, as SetItems would sort them.
  virtual void SetListModel(int id, const ListModel* model) {
    ResetList(id);
    if (model == nullptr) return;
    for (std::size_t i = 0; i < model->RowCount(); ++i) InsertItem(id, -1, model->RowText(i));
  }

  // The topmost control, hidden or not, under a point of a mouse message;
  // 0 when there is none.
  virtual int ControlAt(Point p) const = 0;
  virtual Rect ControlRect(int id) const = 0;  // painter coordinates
  virtual Rect ClientRect() const = 0;
  virtual void CenterOverOwner() = 0;
  virtual void Invalidate() = 0;

  // The mouse pointer over the whole program (a cursor resource name), and
  // back to the normal one.
  virtual void SetCursor(std::string_view cursorName) = 0;
  virtual void RestoreCursor() = 0;
  virtual void CaptureMouse(int id) = 0;
  virtual void ReleaseMouse() = 0;

  virtual void SetTimer(int timerId, unsigned milliseconds) = 0;
  virtual void KillTimer(int timerId) = 0;

  // Ends a modal dialog with a result (EndDialog); the host returns it from
  // RunModal once the procedure has returned.
  virtual void End(int result) = 0;
  // Destroys the dialog (DestroyWindow); its procedure gets OnDestroy.
  virtual void Destroy() = 0;
};

// The messages a dialog receives.
class DialogProc {
 public:
  virtual ~DialogProc() = default;
  virtual void OnInit(Dialog&) {}
  virtual void OnCommand(Dialog&, int /*id*/, int /*code*/) {}
  virtual void OnMouseDown(Dialog&, MouseButton, Point) {}
  virtual void OnKey(Dialog&, int /*virtualKey*/) {}
  // The host paints the controls after the procedure has drawn.
  virtual void OnPaint(Dialog&, Painter&) {}
  // Background colour for a kind of control, or nullopt for the default.
  virtual std::optional<Rgb> OnCtlColor(Dialog&, CtlColorKind) { return std::nullopt; }
  virtual void OnTimer(Dialog&, int /*timerId*/) {}
  // The system menu's Close. Returning false lets the host turn it into the
  // command kIdCancel, as Windows dialogs do.
  virtual bool OnClose(Dialog&) { return false; }
  virtual void OnDestroy(Dialog&) {}
};

// Thrown by a host to end the program at once with a status (a script
// error, an accepted restart). Program entry points let it pass to RunProgram.
struct ProgramExit {
  int status = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual const ResourceScript& Resources() const = 0;
  std::string LoadString(int id) const { return Resources().String(id); }

  // A modal dialog (DialogBox); returns the result given to End.
  virtual int RunModal(std::string_view templateName, DialogProc& proc, Dialog* owner) = 0;
  // A modeless dialog owned by the program's hidden main window (CreateDialog).
  // nullptr when the template does not exist.
  virtual Dialog* CreateModeless(std::string_view templateName, DialogProc& proc) = 0;

  // owner nullptr: an ownerless box, which leaves every dialog usable.
  // Returns the id of the button pressed: kIdOk, kIdCancel, kIdAbort, kIdRetry,
  // kIdIgnore, kIdYes or kIdNo.
  virtual int MessageBox(Dialog* owner, std::string_view text, std::string_view caption,
                         unsigned style) = 0;

  // Runs the message loop until a quit message; returns its exit code. Keys
  // found in the accelerator table go to onAccelerator as commands (they are
  // sent to the hidden main window).
  virtual int RunMessageLoop(const std::vector<Accelerator>* accelerators,
                             std::function<void(int command)> onAccelerator) = 0;
  // PostQuitMessage: the loop ends once the current message is handled; the
  // last code posted is the one returned.
  virtual void PostQuit(int exitCode) = 0;

  virtual platform::Session& GetSession() = 0;

  // One running copy per program and Wine prefix: true when this is the only
  // one. When another copy runs, this one says so on standard error, the
  // running copy is asked to bring its window forward, and false is returned.
  virtual bool ClaimSingleInstance(std::string_view programName) = 0;
};

// Answers --help (with helpText), --version and a bad argument; otherwise
// picks the host from the environment (the script host when
// ORVALIS_UI_SCRIPT is set, else the Qt host, which needs a display),
// embeds the program's resource script and runs programMain. Returns the
// process exit status.
int RunProgram(int argc, char** argv, std::string_view resourceScriptFile, std::string_view helpText,
               const std::function<int(Host&)>& programMain);

}  // namespace ui
