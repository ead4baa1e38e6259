/*
 * Runs the program's dialogs on Qt with the behaviour of Windows message loops. Modal dialogs,
 * message boxes and the message loop each run a nested event loop, listed innermost last in
 * loops_, and PostQuit and Dispatch go through that list to end them. Calls into the program pass
 * through Dispatch, and the methods that run loops check for a program exit before they start and
 * again after they have cleaned up. An event filter on the whole application sees keys and clicks
 * before the widgets do, and a local socket lets a second start bring the running copy forward.
 */
#include "ui/qt/qt_host.h"

#include <sys/socket.h>
#include <unistd.h>

#include <iostream>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include "ui/host_factory.h"
#include "ui/system_session.h"
#include "ui/qt/classic_style.h"
#include "ui/qt/dialog_font.h"
#include "ui/qt/key_codes.h"
#include "ui/qt/message_box.h"
#include "ui/qt/qt_messages.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/text_codec.h"

namespace ui::qthost {
namespace {

constexpr const char* kFocusRequest = "focus\n";
// Applies to each wait on its own, so a second start may spend up to three times 2000 ms on
// connecting, writing and disconnecting.
constexpr int kInstanceTimeoutMs = 2000;

// Shift, Control and Alt must match exactly, both held and not held: an entry for Ctrl+S does not
// fire on Ctrl+Shift+S.
bool ModifiersMatch(const Accelerator& accelerator, Qt::KeyboardModifiers modifiers) {
  return accelerator.shift == modifiers.testFlag(Qt::ShiftModifier) &&
         accelerator.control == modifiers.testFlag(Qt::ControlModifier) &&
         accelerator.alt == modifiers.testFlag(Qt::AltModifier);
}

// Virtual key entries compare the key code and the modifiers. Character entries compare the single
// character typed, so "a" and "A" differ, and need no modifier test because the text already
// reflects Shift. The first matching entry wins.
const Accelerator* FindAccelerator(const std::vector<Accelerator>& table, const QKeyEvent& key) {
  const int virtualKey = VirtualKeyOf(key.key());
  const QString text = key.text();
  for (const Accelerator& entry : table) {
    if (entry.virtKey) {
      if (virtualKey != 0 && entry.key == virtualKey && ModifiersMatch(entry, key.modifiers())) {
        return &entry;
      }
    } else if (text.size() == 1 && text[0].unicode() == entry.key) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

// The platform name is read on the first call only, so the application object must exist by then.
void RaiseWindow(QWidget* window) {
  // Some platforms (offscreen, minimal) have no stacking order to change.
  static const bool stacks = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                             QGuiApplication::platformName() != QLatin1String("minimal");
  if (stacks) window->raise();
  window->activateWindow();
}

// Registers a running loop so that a quit or a program exit can end it.
class QtHost::LoopScope {
 public:
  LoopScope(QtHost& host, Loop& loop) : host_(host) { host_.loops_.push_back(&loop); }
  // Removes the last entry without looking, which is right because scopes are locals and end in
  // the reverse order of their start. The Loop has to be declared before its scope, so that the
  // list never points to a dead loop.
  ~LoopScope() { host_.loops_.pop_back(); }
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;

 private:
  QtHost& host_;
};

ApplicationHolder::ApplicationHolder(int& argc, char** argv) {
  // An application object that already exists is used but not owned. As a base of QtHost this runs
  // before the host's members are built, and its destructor after they are gone, so images and
  // widgets always have an application.
  if (QApplication::instance() == nullptr) ownApp_ = std::make_unique<QApplication>(argc, argv);
}

ApplicationHolder::~ApplicationHolder() = default;

QtHost::QtHost(int& argc, char** argv, ResourceScript resources)
    : ApplicationHolder(argc, argv), resources_(std::move(resources)), images_(resources_) {
  // The program ends through its own quit message, never because a window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
    // The application takes ownership of the style. If the "Windows" style cannot be created, Qt's
    // own choice stays in place.
    QApplication::setStyle(new ClassicStyle(classic));
  }
  QApplication::setPalette(ClassicPalette());
  QApplication::setFont(MakeDialogFont("MS Sans Serif", 8).font);
  if (const QIcon icon = images_.ApplicationIcon(); !icon.isNull()) QApplication::setWindowIcon(icon);

  // The Qt parent for modeless dialogs and for modal ones without a living owner.
  mainWindow_ = std::make_unique<QWidget>();
  session_ = MakeSystemSession(*this);
  // Comes after the main window is made, because the key handling compares against it.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &QtHost::OnFocusChanged);
}

// The filter and the focus signal go first, since closing dialogs still moves the focus and would
// call back into a half destroyed host. The dialogs go before the main window, which is the Qt
// parent of some of their windows and would otherwise delete those from under them.
QtHost::~QtHost() {
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
  RestoreProgramCursor();
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  instanceServer_.reset();
  dialogs_.clear();
  mainWindow_.reset();
  session_.reset();
}

// ---------------------------------------------------------------------------
// Calls into the program

void QtHost::Dispatch(const std::function<void()>& call) {
  // When Run reports an exit, every loop is told to stop, message boxes included, unlike in
  // PostQuit. The ThrowIfExiting after each loop then carries the exit outwards.
  if (exit_.Run(call)) {
    for (Loop* loop : loops_) loop->loop.exit();
  }
}

// ---------------------------------------------------------------------------
// Dialogs and loops

QtDialog* QtHost::NewDialog(const DialogTemplate& tmpl, DialogProc& proc, QtDialog* owner) {
  // A destroyed dialog stays in this list, so a pointer handed out here can still be asked whether
  // it is Alive.
  dialogs_.push_back(std::make_unique<QtDialog>(*this, tmpl, proc, owner));
  return dialogs_.back().get();
}

int QtHost::RunModal(std::string_view templateName, DialogProc& proc, Dialog* owner) {
  exit_.ThrowIfExiting();
  const DialogTemplate* tmpl = resources_.Dialog(templateName);
  // -1 tells a missing template from a dialog that ran; one that closed without End gives 0.
  if (tmpl == nullptr) return -1;
  auto* ownerDialog = dynamic_cast<QtDialog*>(owner);
  // A destroyed owner counts as none, and the main window becomes the parent instead.
  if (ownerDialog != nullptr && !ownerDialog->Alive()) ownerDialog = nullptr;
  QtDialog* dialog = NewDialog(*tmpl, proc, ownerDialog);

  Loop loop(LoopKind::kModal);
  dialog->SetModalLoop(&loop.loop);
  dialog->Create(ownerDialog != nullptr ? ownerDialog->Window() : mainWindow_.get(), true);
  // OnInit may already have ended the dialog, destroyed it or posted a quit. An exit() sent to a
  // loop that is not running yet is lost, so entering the loop then would wait for an end that has
  // already happened.
  if (dialog->Alive() && !dialog->Ended() && !quitPending_ && !exit_.Exiting()) {
    LoopScope scope(*this, loop);
    loop.loop.exec();
  }
  // The loop is a local of this method, so the dialog must not keep a pointer to it.
  dialog->SetModalLoop(nullptr);
  const int result = dialog->Ended() ? dialog->Result() : 0;
  // Comes after the result is read; for a dialog already destroyed it does nothing.
  dialog->Destroy();
  // The owner may itself have been destroyed or hidden while the dialog ran.
  if (ownerDialog != nullptr && ownerDialog->Alive() && ownerDialog->Window()->isVisible()) {
    ownerDialog->Window()->activateWindow();
  }
  exit_.ThrowIfExiting();
  return result;
}

// Returns as soon as the dialog is built; its events are handled by whichever loop runs next. The
// dialog returned may already be destroyed if OnInit did so.
Dialog* QtHost::CreateModeless(std::string_view templateName, DialogProc& proc) {
  exit_.ThrowIfExiting();
  const DialogTemplate* tmpl = resources_.Dialog(templateName);
  if (tmpl == nullptr) return nullptr;
  QtDialog* dialog = NewDialog(*tmpl, proc, nullptr);
  dialog->Create(mainWindow_.get(), false);
  exit_.ThrowIfExiting();
  return dialog;
}

int QtHost::MessageBox(Dialog* owner, std::string_view text, std::string_view caption,
                       unsigned style) {
  exit_.ThrowIfExiting();
  auto* ownerDialog = dynamic_cast<QtDialog*>(owner);
  QWidget* ownerWindow =
      ownerDialog != nullptr && ownerDialog->Alive() ? ownerDialog->Window() : nullptr;
  std::unique_ptr<QMessageBox> box = BuildMessageBox(ownerWindow, text, caption, style);

  Loop loop(LoopKind::kMessageBox);
  // The answer when the box goes away without a clicked button, or when a program exit ends the
  // loop.
  int result = kIdCancel;
  QMessageBox* shown = box.get();
  connect(shown, &QMessageBox::finished, shown, [&result, &loop, shown] {
    if (QAbstractButton* clicked = shown->clickedButton()) {
      result = MessageBoxResult(shown->standardButton(clicked));
    }
    loop.loop.exit();
  });
  // An ownerless box is shown without modality and waited for here, so the
  // program's other windows stay usable, as with MessageBox(NULL, ...).
  shown->show();
  RaiseWindow(shown);
  {
    LoopScope scope(*this, loop);
    loop.loop.exec();
  }
  box->hide();
  box.reset();
  // The program keeps running behind the box, so the owner is asked whether it is alive before its
  // window is touched.
  if (ownerWindow != nullptr && ownerDialog->Alive() && ownerWindow->isVisible()) {
    ownerWindow->activateWindow();
  }
  exit_.ThrowIfExiting();
  return result;
}

// The accelerator table is kept by pointer and must outlive the call; a null table means no
// accelerators.
int QtHost::RunMessageLoop(const std::vector<Accelerator>* accelerators,
                           std::function<void(int command)> onAccelerator) {
  exit_.ThrowIfExiting();
  // A quit posted before this call is honoured at once, without entering the loop.
  if (!quitPending_) {
    Loop loop(LoopKind::kMessageLoop, accelerators, std::move(onAccelerator));
    LoopScope scope(*this, loop);
    loop.loop.exec();
  }
  exit_.ThrowIfExiting();
  // The quit is used up here, so a later message loop runs normally.
  quitPending_ = false;
  return quitCode_;
}

void QtHost::PostQuit(int exitCode) {
  // Stays set until RunMessageLoop returns, so a modal dialog started in between does not enter
  // its loop. After PostQuit(3) inside a modal dialog that has not called End, RunModal returns 0
  // and the message loop then returns 3.
  quitPending_ = true;
  quitCode_ = exitCode;
  // The quit ends the message loop and every modal dialog's loop, as WM_QUIT
  // does; a message box still waits for its answer.
  for (Loop* loop : loops_) {
    if (loop->kind != LoopKind::kMessageBox) loop->loop.exit();
  }
}

std::vector<QtDialog*> QtHost::OpenDialogs() const {
  std::vector<QtDialog*> open;
  for (const auto& dialog : dialogs_) {
    if (dialog->Alive()) open.push_back(dialog.get());
  }
  return open;
}

// Climbs from the widget and stops at the nearest dialog window, which matters because an owned
// dialog's window is a child of its owner's. A message box also leads to its owner here, so
// callers compare widget->window() as well.
QtDialog* QtHost::DialogOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    for (const auto& dialog : dialogs_) {
      if (dialog->Alive() && dialog->Window() == w) return dialog.get();
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Keyboard and focus

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends a key to the native window object before the widget; looking at widgets only keeps it
  // from being handled twice.
  if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    return HandleKeyPress(watched, static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::MouseButtonPress) {
    return HandleDisabledClick(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

bool QtHost::HandleDisabledClick(QWidget* widget, QMouseEvent* mouse) {
  // Windows gives a click on a disabled control to the dialog; Qt lets some
  // disabled widgets (buttons) swallow it.
  if (widget->isEnabled() || widget->isWindow()) return false;
  QtDialog* dialog = DialogOf(widget);
  // A popup, such as a combo box's list, belongs to the dialog but is a window of its own and is
  // left alone.
  if (dialog == nullptr || widget->window() != dialog->Window()) return false;
  const Qt::MouseButton button = mouse->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return true;
  // The dialog expects client coordinates: a click at (5, 5) in a control placed at (40, 60)
  // arrives as (45, 65).
  const QPoint at = widget->mapTo(dialog->Window(), mouse->position().toPoint());
  dialog->HandleMouseDown(button == Qt::LeftButton ? MouseButton::kLeft : MouseButton::kRight, at);
  return true;
}

bool QtHost::HandleKeyPress(QObject* watched, QKeyEvent* key) {
  auto* widget = static_cast<QWidget*>(watched);
  // Only keys meant for a dialog's own window; a combo box's open list,
  // a message box and the like handle their keys themselves.
  QtDialog* dialog = DialogOf(widget);
  const bool ownWindow = dialog != nullptr && widget->window() == dialog->Window();

  // The accelerator table first, as TranslateAccelerator in the message loop.
  if (!loops_.empty() && loops_.back()->kind == LoopKind::kMessageLoop &&
      loops_.back()->accelerators != nullptr &&
      (ownWindow || widget->window() == mainWindow_.get())) {
    // The table counts only while the message loop is innermost, so a modal dialog or message box
    // on top of it suspends the accelerators.
    Loop& loop = *loops_.back();
    if (const Accelerator* entry = FindAccelerator(*loop.accelerators, *key)) {
      if (loop.onAccelerator) {
        const int command = entry->command;
        // Command and handler are copied first, so the call does not depend on the table or the
        // loop while program code runs.
        auto onAccelerator = loop.onAccelerator;
        Dispatch([&] { onAccelerator(command); });
      }
      // A matched key is consumed even without a handler, and never reaches the focused control.
      return true;
    }
  }
  if (!ownWindow || key->modifiers().testFlag(Qt::AltModifier) ||
      key->modifiers().testFlag(Qt::ControlModifier)) {
    return false;
  }
  // Then the dialog keys, as IsDialogMessage.
  Control* focused = dialog->ControlContaining(QApplication::focusWidget());
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A control that uses Enter itself keeps the key, and the default button is not pressed.
      if (focused != nullptr && focused->TakesEnter()) return false;
      dialog->HandleEnter(focused);
      return true;
    case Qt::Key_Escape:
      dialog->HandleEscape();
      return true;
    default:
      // Other keys go on to the focused widget; those it leaves unaccepted climb to DialogWindow,
      // which hands them to the procedure.
      return false;
  }
}

void QtHost::OnFocusChanged(QWidget* from, QWidget* to) {
  QtDialog* fromDialog = from != nullptr ? DialogOf(from) : nullptr;
  QtDialog* toDialog = to != nullptr ? DialogOf(to) : nullptr;
  Control* fromControl = fromDialog != nullptr ? fromDialog->ControlContaining(from) : nullptr;
  Control* toControl = toDialog != nullptr ? toDialog->ControlContaining(to) : nullptr;
  if (fromControl == toControl) return;  // within one control (a combo box's parts)
  // The control losing the focus hears of it first, as with WM_KILLFOCUS.
  if (fromDialog != nullptr) fromDialog->FocusLeft(fromControl);
  if (toDialog != nullptr) {
    toDialog->FocusEntered(toControl);
  } else if (fromDialog != nullptr) {
    // The focus left for something that is no dialog, so the old dialog shows its default button
    // again.
    fromDialog->FocusEntered(nullptr);
  }
}

// ---------------------------------------------------------------------------
// Cursor

void QtHost::SetProgramCursor(std::string_view cursorName) {
  const std::optional<QCursor> loaded = images_.Cursor(cursorName);
  // A cursor that cannot be read still shows that something is being moved.
  const QCursor cursor = loaded.value_or(QCursor(Qt::DragMoveCursor));
  // Qt stacks override cursors. Replacing the top one instead of adding another keeps the stack at
  // one entry, so a single restore is enough after several changes.
  if (cursorOverridden_) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
    cursorOverridden_ = true;
  }
}

void QtHost::RestoreProgramCursor() {
  if (!cursorOverridden_) return;
  QGuiApplication::restoreOverrideCursor();
  cursorOverridden_ = false;
}

// ---------------------------------------------------------------------------
// One running copy

bool QtHost::ClaimSingleInstance(std::string_view programName) {
  const QString path = QString::fromStdString(platform::InstanceSocketName(programName));
  // The lock alone decides which copy runs; the socket only carries the request to come forward.
  // It is kept in a member so that it lasts as long as the host.
  instanceLock_ = platform::TryLockInstance(programName);
  if (instanceLock_ == nullptr) {
    // Another copy runs: ask it to come forward, then step aside.
    std::cerr << platform::AnotherCopyText(programName) << std::flush;
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(path);
    // If the running copy does not answer, only the raising is lost; this start still steps aside.
    if (socket.waitForConnected(kInstanceTimeoutMs)) {
      socket.write(kFocusRequest);
      socket.waitForBytesWritten(kInstanceTimeoutMs);
      socket.disconnectFromServer();
      // Gives the closing connection time to finish before the socket object is destroyed, but
      // only if it has not closed already.
      if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kInstanceTimeoutMs);
    }
    return false;
  }
  StartInstanceServer(path);
  return true;
}

void QtHost::StartInstanceServer(const QString& path) {
  instanceServer_ = std::make_unique<QLocalServer>();
  // A name without a file: nothing is left behind after the run.
  instanceServer_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  if (!instanceServer_->listen(path)) return;  // a second start then just exits
  QLocalServer* server = instanceServer_.get();
  connect(server, &QLocalServer::newConnection, this, [this, server] {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* client = server->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      // An abstract name is open to every user; only this user's copies ask.
      ucred peer{};
      socklen_t size = sizeof peer;
      // The peer's user id comes from the kernel, not from the client's own words. A failed query
      // is treated like a foreign user.
      if (::getsockopt(static_cast<int>(client->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
          peer.uid != ::getuid()) {
        client->abort();
        client->deleteLater();
        continue;
      }
      auto readRequest = [this, client] {
        if (client->readAll().contains("focus")) BringToFront();
      };
      connect(client, &QLocalSocket::readyRead, client, readRequest);
      // The request may have arrived before readyRead was connected, and no signal would follow
      // for it.
      if (client->bytesAvailable() > 0) readRequest();
    }
  });
}

void QtHost::BringToFront() {
  // An active modal window comes first, because the windows it blocks would take no input.
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr) {
    const std::vector<QtDialog*> open = OpenDialogs();
    // Goes backwards through the creation order, so the newest visible dialog is chosen; dialogs
    // hidden by End are passed over.
    for (auto it = open.rbegin(); it != open.rend() && target == nullptr; ++it) {
      if ((*it)->Window()->isVisible()) target = (*it)->Window();
    }
  }
  if (target == nullptr) return;
  // Raising alone does not restore a minimized window.
  if (target->isMinimized()) target->showNormal();
  RaiseWindow(target);
}

}  // namespace ui::qthost

namespace ui {

std::unique_ptr<Host> MakeQtHost(int& argc, char** argv, ResourceScript resources) {
  // The start is bracketed from before the constructor, which creates the QApplication, until
  // after it. The program name is taken first, while argc and argv are untouched, since
  // QApplication removes the options it recognizes.
  qthost::BeginQtStart(ProgramName(argc, argv));
  auto host = std::make_unique<qthost::QtHost>(argc, argv, std::move(resources));
  qthost::EndQtStart();
  return host;
}

}  // namespace ui
