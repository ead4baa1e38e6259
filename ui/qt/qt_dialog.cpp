/*
 * Turns a dialog template into a live Qt window and carries events between that window and the
 * dialog's procedure. Create builds the window and its controls, runs OnInit while all is still
 * hidden, and shows the result; later events come in through DialogWindow, pass to QtDialog's
 * handlers and reach the procedure through the host's Dispatch. A procedure may end or destroy its
 * dialog during such a call, so Alive is asked again afterwards, and a control lookup on a dead
 * dialog finds nothing. End only hides the window and records a result, while Destroy takes it
 * apart and leaves the deletion to the event loop.
 */
#include "ui/qt/qt_dialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/qt/image_resources.h"
#include "ui/qt/item_list_model.h"
#include "ui/qt/key_codes.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/qt_painter.h"
#include "ui/qt/text_codec.h"
#include "ui/text_buffer.h"

namespace ui::qthost {
namespace {

Qt::WindowFlags FlagsOf(const DialogTemplate& tmpl) {
  Qt::WindowFlags flags = Qt::Dialog;
  // The whole kCaption mask must be set: a style with only some of its bits gets no title bar
  // unless hasCaption says so.
  const bool caption = (tmpl.style & style::kCaption) == style::kCaption || tmpl.hasCaption;
  if (!caption) return flags | Qt::FramelessWindowHint;
  // CustomizeWindowHint switches off Qt's default title bar buttons, so the close button appears
  // only when the template has kSysMenu.
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if ((tmpl.style & style::kSysMenu) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

// Rect's right and bottom lie one past the last pixel, while QRect::right() names the last pixel
// itself. With left 10 and width 50 this gives 60, where QRect::right() would give 59.
Rect ToRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

// ---------------------------------------------------------------------------
// DialogWindow

DialogWindow::DialogWindow(QtDialog& dialog, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), dialog_(dialog) {}

// Qt may delete this window together with its parent, behind the dialog's back; the call lets the
// dialog forget its pointer in that case.
DialogWindow::~DialogWindow() { dialog_.WindowDeleted(this); }

void DialogWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  dialog_.Paint(painter);
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  // The event's position is relative to this window, so the procedure gets client coordinates
  // without any mapping.
  dialog_.HandleMouseDown(button == Qt::LeftButton ? MouseButton::kLeft : MouseButton::kRight,
                          event->position().toPoint());
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const int virtualKey = VirtualKeyOf(event->key());
  // Zero means the key has no virtual key code; the base class then leaves the event unaccepted.
  if (virtualKey == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  dialog_.HandleKey(virtualKey);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The procedure decides; the window goes only through End or Destroy.
  event->ignore();
  dialog_.HandleClose();
}

// ---------------------------------------------------------------------------
// QtDialog: building

QtDialog::QtDialog(QtHost& host, const DialogTemplate& tmpl, DialogProc& proc, QtDialog* owner)
    : host_(host), template_(tmpl), proc_(proc), owner_(owner),
      font_(MakeDialogFont(tmpl.fontName, tmpl.fontSize)) {}

// Clears window_ before the delete, so that WindowDeleted, called from the window's destructor,
// sees a different pointer and returns. A window whose deferred deletion has not run yet is
// deleted here, since it refers back to this dialog; if the event loop was faster, the QPointer is
// null and the delete does nothing. The Control objects go after this body, when their widgets are
// already gone.
QtDialog::~QtDialog() {
  timers_.clear();
  DialogWindow* window = window_;
  window_ = nullptr;
  delete window;  // takes the controls' widgets with it
  delete doomedWindow_.data();
}

// Acts only when the window dies without Destroy or the destructor, for instance with its owner's
// window: those two set window_ to null first. The modal loop is ended too, or RunModal would wait
// for a window that no longer exists. OnDestroy is not called on this path.
void QtDialog::WindowDeleted(const DialogWindow* window) {
  if (window != window_) return;
  window_ = nullptr;
  destroyed_ = true;
  for (auto& [id, timer] : timers_) timer->stop();
  if (modalLoop_ != nullptr) modalLoop_->exit();
}

void QtDialog::Create(QWidget* parentWindow, bool modal) {
  window_ = new DialogWindow(*this, parentWindow, FlagsOf(template_));
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  window_->setFont(font_.font);
  window_->setWindowTitle(DecodeText(template_.caption));
  window_->setFixedSize(font_.MapX(template_.cx), font_.MapY(template_.cy));
  // Tab and clicks never put the focus on the bare window, but an explicit setFocus, as in
  // DropFocusFrom, still does.
  window_->setFocusPolicy(Qt::NoFocus);
  if (modal) window_->setWindowModality(Qt::WindowModal);
  BuildControls();
  PlaceWindow();

  // The controls exist and the window is still hidden, so OnInit can fill everything in unseen. It
  // may also call Destroy, hence the check after it, or End, which leaves the dialog alive but
  // keeps it from being shown below.
  host_.Dispatch([this] { proc_.OnInit(*this); });
  if (!Alive()) return;
  // Colours are asked for after OnInit, so the procedure can answer from what it set up there.
  RefreshColours();
  ShowDefaultButton(nullptr);
  if (!ended_ && (modal || (template_.style & style::kVisible) != 0)) {
    window_->show();
    // A CenterOverOwner call made in OnInit had to work without the window's frame; now that the
    // window is shown it is repeated.
    if (centreWhenShown_) CenterOverOwner();
    RaiseWindow(window_);
  }
}

void QtDialog::BuildControls() {
  ControlEnvironment env;
  env.font = &font_;
  env.images = &host_.Images();
  env.notify = [this](int id, int code) { Notify(id, code); };
  for (const ControlTemplate& tmpl : template_.controls) {
    std::unique_ptr<Control> control = MakeControl(tmpl, window_, env);
    QWidget* widget = control->Widget();
    widget->setFont(font_.font);
    // This sets the control's own hidden flag, which IsVisible and DefaultButtonId read. It holds
    // its value even while the window itself is not shown.
    widget->setHidden((tmpl.style & style::kVisible) == 0);
    widget->setEnabled((tmpl.style & style::kDisabled) == 0);
    // Lets ControlContaining get from a focused widget back to its control.
    controlOfWidget_.insert(widget, control.get());
    controls_.push_back(std::move(control));
  }
  // Earlier controls lie above later ones, as in a Windows dialog; the
  // creation order stays the Tab order.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) (*it)->Widget()->raise();
  // Has to wait until all controls exist, because a label's target comes after it in the template.
  ConnectMnemonics();
}

// Gives each label that wants one the next edit, list box or combo box after it, skipping whatever
// lies between. In the order label, button, edit, the label's mnemonic leads to the edit. With no
// such control left the target is null.
void QtDialog::ConnectMnemonics() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    Control& label = *controls_[i];
    if (!label.WantsMnemonicTarget()) continue;
    QWidget* target = nullptr;
    for (std::size_t j = i + 1; j < controls_.size() && target == nullptr; ++j) {
      const ControlClass cls = controls_[j]->Template().cls;
      if (cls == ControlClass::kEdit || cls == ControlClass::kListBox ||
          cls == ControlClass::kComboBox) {
        target = controls_[j]->FocusWidget();
      }
    }
    label.SetMnemonicTarget(target);
  }
}

void QtDialog::PlaceWindow() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  QPoint origin = area.topLeft();
  // geometry() leaves out the frame, so the template's position counts from the top left of the
  // owner's client area; without a living owner it counts from the screen's usable area.
  if (owner_ != nullptr && owner_->Alive()) origin = owner_->Window()->geometry().topLeft();
  QPoint at = origin + QPoint(font_.MapX(template_.x), font_.MapY(template_.y));
  const QSize size = window_->size();
  // Keeps the window on the screen. With an area from 0 to 799 and a width of 300, x is held
  // between 0 and 499. For a window 1000 wide the upper bound would be -201; the max lifts it to
  // 0, because std::clamp needs bounds in order, and the window starts at the left edge.
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  window_->move(at);
}

// Asks the procedure once per colour kind and refresh, however many controls share the kind. An
// empty answer is remembered as well, and passed on as no colour.
void QtDialog::RefreshColours() {
  if (!Alive()) return;
  std::map<CtlColorKind, std::optional<QColor>> answers;
  auto colourFor = [this, &answers](CtlColorKind kind) {
    if (auto found = answers.find(kind); found != answers.end()) return found->second;
    std::optional<Rgb> rgb;
    host_.Dispatch([&] { rgb = proc_.OnCtlColor(*this, kind); });
    std::optional<QColor> colour;
    if (rgb) colour = ToQColor(*rgb);
    answers[kind] = colour;
    return colour;
  };
  dialogColour_ = colourFor(CtlColorKind::kDialog);
  for (const auto& control : controls_) {
    // The OnCtlColor call for the previous control may have destroyed the dialog.
    if (!Alive()) return;
    const CtlColorKind kind = control->ColorKind();
    if (kind == CtlColorKind::kOther) continue;
    control->SetBackground(colourFor(kind));
  }
}

// ---------------------------------------------------------------------------
// QtDialog: controls by id

Control* QtDialog::FindControl(int id) const {
  // Gives null once the dialog is no longer alive; that is what turns late calls by id into no-ops
  // or neutral answers. If two controls share an id, the earlier one in the template is found.
  if (!Alive()) return nullptr;
  for (const auto& control : controls_) {
    if (control->Id() == id) return control.get();
  }
  return nullptr;
}

Control* QtDialog::ControlContaining(const QWidget* widget) const {
  if (!Alive()) return nullptr;
  // Climbs from the widget towards the window, because the focus may sit on an inner part of a
  // control that is not in the map itself. A null widget, as when nothing has the focus, gives
  // null.
  for (const QWidget* w = widget; w != nullptr && w != window_; w = w->parentWidget()) {
    if (Control* control = controlOfWidget_.value(w, nullptr)) return control;
  }
  return nullptr;
}

QWidget* QtDialog::ControlWidget(int id) const {
  Control* control = FindControl(id);
  return control != nullptr ? control->Widget() : nullptr;
}

// Null both for an unknown id and for a control that is not a list, so the list calls below treat
// the two alike: no effect, -1, 0 or an empty string.
ListControl* QtDialog::FindList(int id) const { return dynamic_cast<ListControl*>(FindControl(id)); }

bool QtDialog::HasControl(int id) const { return FindControl(id) != nullptr; }

void QtDialog::SetCaption(std::string_view text) {
  if (Alive()) window_->setWindowTitle(DecodeText(text));
}

std::string QtDialog::GetText(int id, std::size_t limit) const {
  Control* control = FindControl(id);
  return control != nullptr ? LimitText(control->GetText(), limit) : std::string();
}

void QtDialog::SetText(int id, std::string_view text) {
  if (Control* control = FindControl(id)) control->SetText(text);
}

// Must be called before the control is hidden or disabled: afterwards Qt has already moved the
// focus and the test no longer matches.
void QtDialog::DropFocusFrom(Control* control) {
  // Windows leaves the focus with the dialog itself; Qt would hand it on to
  // the next control.
  if (ControlContaining(QApplication::focusWidget()) == control) window_->setFocus(Qt::OtherFocusReason);
}

void QtDialog::Show(int id, bool show) {
  Control* control = FindControl(id);
  if (control == nullptr) return;
  if (!show) DropFocusFrom(control);
  control->Widget()->setVisible(show);
  // Showing or hiding a push button can change which default button is on view, so the default
  // mark is worked out again.
  if (control->IsPushButton()) ShowDefaultButton(ControlContaining(QApplication::focusWidget()));
}

bool QtDialog::IsVisible(int id) const {
  Control* control = FindControl(id);
  // Reads the control's own flag. isVisible would answer false for every control as long as the
  // window is hidden, as it is during OnInit.
  return control != nullptr && !control->Widget()->isHidden();
}

void QtDialog::Enable(int id, bool enable) {
  Control* control = FindControl(id);
  if (control == nullptr) return;
  if (!enable) DropFocusFrom(control);
  control->Widget()->setEnabled(enable);
}

bool QtDialog::IsEnabled(int id) const {
  Control* control = FindControl(id);
  return control != nullptr && control->Widget()->isEnabled();
}

void QtDialog::SetFocus(int id) {
  if (Control* control = FindControl(id)) control->FocusWidget()->setFocus(Qt::OtherFocusReason);
}

void QtDialog::SelectAllText(int id) {
  if (Control* control = FindControl(id)) control->SelectAllText();
}

void QtDialog::ResetList(int id) {
  if (ListControl* list = FindList(id)) list->Reset();
}

void QtDialog::SetItems(int id, std::vector<std::string> items) {
  if (ListControl* list = FindList(id)) list->Replace(std::move(items));
}

void QtDialog::SetListModel(int id, const ListModel* model) {
  if (ListControl* list = FindList(id)) list->SetModel(model);
}

int QtDialog::AddItem(int id, std::string_view text) {
  ListControl* list = FindList(id);
  return list != nullptr ? list->Add(text) : -1;
}

int QtDialog::InsertItem(int id, int row, std::string_view text) {
  ListControl* list = FindList(id);
  return list != nullptr ? list->Insert(row, text) : -1;
}

void QtDialog::DeleteItem(int id, int row) {
  if (ListControl* list = FindList(id)) list->Remove(row);
}

int QtDialog::ItemCount(int id) const {
  ListControl* list = FindList(id);
  return list != nullptr ? list->Items().Count() : 0;
}

std::string QtDialog::ItemText(int id, int row) const {
  ListControl* list = FindList(id);
  // The bounds test lets a caller pass on the -1 that GetSelection gives for a missing list; the
  // answer is then an empty string.
  if (list == nullptr || row < 0 || row >= list->Items().Count()) return {};
  return list->Items().Bytes(row);
}

int QtDialog::GetSelection(int id) const {
  ListControl* list = FindList(id);
  return list != nullptr ? list->Selection() : -1;
}

void QtDialog::SetSelection(int id, int row) {
  if (ListControl* list = FindList(id)) list->SetSelection(row);
}

void QtDialog::SetHorizontalExtent(int id, int pixels) {
  if (ListControl* list = FindList(id)) list->SetHorizontalExtent(pixels);
}

// ---------------------------------------------------------------------------
// QtDialog: geometry, painting, cursor, timers

int QtDialog::ControlAt(Point p) const {
  if (!Alive()) return 0;
  // Template order is also top to bottom order, as stacked in BuildControls, so the first hit is
  // the uppermost control at that point.
  for (const auto& control : controls_) {
    if (control->Widget()->geometry().contains(QPoint(p.x, p.y))) return control->Id();
  }
  return 0;
}

Rect QtDialog::ControlRect(int id) const {
  Control* control = FindControl(id);
  return control != nullptr ? ToRect(control->Widget()->geometry()) : Rect{};
}

Rect QtDialog::ClientRect() const {
  if (!Alive()) return {};
  return Rect{0, 0, window_->width(), window_->height()};
}

void QtDialog::CenterOverOwner() {
  if (!Alive()) return;
  QRect over;
  if (owner_ != nullptr && owner_->Alive()) {
    // A minimized owner has no useful place on the screen, so the window stays where it is.
    if (owner_->Window()->isMinimized()) return;
    over = owner_->Window()->geometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    over = screen->availableGeometry();  // the hidden main window sits centred there
  } else {
    return;
  }
  // Before the window is shown its frame is not known yet: centre it again
  // once it is.
  centreWhenShown_ = !window_->isVisible();
  const QSize frame = window_->frameGeometry().size();
  // Centres the whole frame, not just the client area. Over an area starting at 100 and 800 wide,
  // a frame of 300 lands at 100 + 250 = 350.
  window_->move(over.left() + (over.width() - frame.width()) / 2,
                over.top() + (over.height() - frame.height()) / 2);
}

void QtDialog::Invalidate() {
  // A call from within OnPaint is dropped; otherwise each paint would request the next one without
  // end.
  if (!Alive() || painting_) return;
  RefreshColours();
  window_->update();
}

void QtDialog::Paint(QPainter& painter) {
  if (!Alive()) return;
  // The background is filled first, since the procedure paints on top of it. Without a colour of
  // its own the dialog takes the palette's window colour.
  painter.fillRect(window_->rect(), dialogColour_.value_or(window_->palette().color(QPalette::Window)));
  painting_ = true;
  QtPainter drawing(painter, host_.Images());
  host_.Dispatch([&] { proc_.OnPaint(*this, drawing); });
  painting_ = false;
}

void QtDialog::SetCursor(std::string_view cursorName) { host_.SetProgramCursor(cursorName); }
void QtDialog::RestoreCursor() { host_.RestoreProgramCursor(); }

void QtDialog::CaptureMouse(int id) {
  if (Control* control = FindControl(id)) control->CaptureWidget()->grabMouse();
}

void QtDialog::ReleaseMouse() {
  // Qt has at most one mouse grabber in the application, so no control id is needed.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void QtDialog::SetTimer(int timerId, unsigned milliseconds) {
  if (!Alive()) return;
  // The first use of an id makes an empty entry and connects a new timer. Setting the same id
  // again only restarts that timer with the new interval, so OnTimer is never connected twice.
  auto& timer = timers_[timerId];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, window_, [this, timerId] {
      if (Alive()) host_.Dispatch([this, timerId] { proc_.OnTimer(*this, timerId); });
    });
  }
  // QTimer takes a signed int: 0xFFFFFFFF would turn into -1, so longer intervals are cut to
  // 2147483647.
  timer->start(static_cast<int>(std::min<unsigned>(milliseconds, 0x7FFFFFFF)));
}

void QtDialog::KillTimer(int timerId) {
  // Stops the timer but keeps the object, because the call may come from OnTimer while that very
  // timer is still emitting its signal.
  if (auto found = timers_.find(timerId); found != timers_.end()) found->second->stop();
}

// ---------------------------------------------------------------------------
// QtDialog: ending

void QtDialog::End(int result) {
  // The dialog stays alive after End, so its controls can still be read. For a modal dialog,
  // RunModal then picks up the result and calls Destroy; a second End before that replaces the
  // result.
  if (!Alive()) return;
  ended_ = true;
  result_ = result;
  window_->hide();
  if (modalLoop_ != nullptr) modalLoop_->exit();
}

void QtDialog::Destroy() {
  if (!Alive()) return;
  // Set before OnDestroy runs: a Destroy from in there returns at once, and focus changes caused
  // by hiding the window send no more notifications.
  destroyed_ = true;
  for (auto& [id, timer] : timers_) timer->stop();
  // Only a grab held inside this window is released; another dialog may be the one holding the
  // mouse.
  if (QWidget* grabber = QWidget::mouseGrabber(); grabber != nullptr && grabber->window() == window_) {
    grabber->releaseMouse();
  }
  window_->hide();
  host_.Dispatch([this] { proc_.OnDestroy(*this); });
  if (modalLoop_ != nullptr) modalLoop_->exit();
  // Later: a handler of this window may still be on the stack.
  doomedWindow_ = window_;
  window_->deleteLater();
  // With window_ null, the deferred deletion passes through WindowDeleted without effect.
  window_ = nullptr;
}

// ---------------------------------------------------------------------------
// QtDialog: messages from the window

void QtDialog::Notify(int id, int code) {
  if (!Alive()) return;
  host_.Dispatch([this, id, code] { proc_.OnCommand(*this, id, code); });
}

int QtDialog::DefaultButtonId() const {
  // The default push button on show (a page may swap two of them at one
  // place), else the first in the template; 0 when there is none.
  int first = 0;
  for (const auto& control : controls_) {
    // With two default buttons, the first hidden and the second shown, the second is returned;
    // with both hidden, the first.
    if (!control->IsDefaultPushButton()) continue;
    if (!control->Widget()->isHidden()) return control->Id();
    if (first == 0) first = control->Id();
  }
  return first;
}

void QtDialog::ShowDefaultButton(Control* focused) {
  if (!Alive()) return;
  // The focused push button is the one Enter presses; else the default one.
  Control* shown = focused != nullptr && focused->IsPushButton() ? focused : FindControl(DefaultButtonId());
  // All push buttons are told, so the one that had the mark before loses it. If shown is null,
  // none has it.
  for (const auto& control : controls_) {
    if (control->IsPushButton()) control->ShowAsDefault(control.get() == shown);
  }
}

void QtDialog::HandleEnter(Control* focused) {
  if (!Alive()) return;
  if (focused != nullptr && focused->IsPushButton() && focused->Widget()->isEnabled()) {
    Notify(focused->Id(), notify::kBnClicked);
    return;
  }
  const int defaultId = DefaultButtonId();
  if (defaultId == 0) {
    // A dialog without a default button still gets the OK command, whether or not it has a control
    // with that id.
    Notify(kIdOk, notify::kBnClicked);
    return;
  }
  Control* button = FindControl(defaultId);
  // A disabled default button swallows Enter: no command is sent at all.
  if (button == nullptr || button->Widget()->isEnabled()) Notify(defaultId, notify::kBnClicked);
}

void QtDialog::HandleEscape() { Notify(kIdCancel, notify::kBnClicked); }

void QtDialog::HandleClose() {
  if (!Alive()) return;
  bool handled = false;
  host_.Dispatch([&] { handled = proc_.OnClose(*this); });
  // Closing counts as Cancel unless the procedure handled it. If OnClose destroyed the dialog,
  // Notify sees that and sends nothing.
  if (!handled) Notify(kIdCancel, notify::kBnClicked);
}

void QtDialog::HandleMouseDown(MouseButton button, QPoint at) {
  if (!Alive()) return;
  host_.Dispatch([&] { proc_.OnMouseDown(*this, button, Point{at.x(), at.y()}); });
}

void QtDialog::HandleKey(int virtualKey) {
  if (!Alive()) return;
  host_.Dispatch([&] { proc_.OnKey(*this, virtualKey); });
}

void QtDialog::FocusEntered(Control* control) {
  if (!Alive()) return;
  // Runs for null too: when the focus goes to no control, the mark returns to the default button.
  ShowDefaultButton(control);
  if (control == nullptr) return;
  // FocusCodes holds a pair, the code for gaining the focus first and the one for losing it
  // second; a control without them sends nothing.
  if (const auto codes = control->FocusCodes()) Notify(control->Id(), codes->first);
}

void QtDialog::FocusLeft(Control* control) {
  if (!Alive() || control == nullptr) return;
  if (const auto codes = control->FocusCodes()) Notify(control->Id(), codes->second);
}

}  // namespace ui::qthost
