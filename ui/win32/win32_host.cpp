#include "ui/win32/win32_host.h"

#include <iostream>
#include <utility>

#include "platform/ascii_case.h"
#include "ui/host_factory.h"
#include "ui/system_session.h"
#include "ui/win32/win32_dialog.h"

namespace ui::win32host {
namespace {

// The hidden main window's class name and title, both "Orvalis" as in the
// programs' originals: a second start looks for that window.
constexpr const char* kMainWindowName = "Orvalis";

BYTE AcceleratorFlags(const Accelerator& a) {
  BYTE flags = 0;
  if (a.virtKey) flags |= FVIRTKEY;
  if (a.shift) flags |= FSHIFT;
  if (a.control) flags |= FCONTROL;
  if (a.alt) flags |= FALT;
  return flags;
}

}  // namespace

ResourceName::ResourceName(std::string_view name) : name_(name) {
  if (name.empty() || name.size() > 5) return;
  int id = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return;
    id = id * 10 + (c - '0');
  }
  if (id <= 0xFFFF) id_ = id;
}

LPCSTR ResourceName::Get() const { return id_ >= 0 ? MAKEINTRESOURCEA(id_) : name_.c_str(); }

Win32Host::Win32Host(ResourceScript resources)
    : resources_(std::move(resources)), instance_(GetModuleHandleA(nullptr)) {
  if (!resources_.icons.empty()) {
    icon_ = LoadIconA(instance_, ResourceName(resources_.icons.begin()->first).Get());
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Win32Host::MainProcedure;
  windowClass.hInstance = instance_;
  windowClass.hIcon = icon_;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.lpszClassName = kMainWindowName;
  RegisterClassA(&windowClass);  // fails harmlessly when a second host registers it again
  mainWindow_ = CreateWindowExA(0, kMainWindowName, kMainWindowName, WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                nullptr, nullptr, instance_, nullptr);
  SetWindowLongPtrA(mainWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  session_ = MakeSystemSession(*this);
}

Win32Host::~Win32Host() {
  // A quit no loop took (the program ended first) is not left for the
  // thread's next message loop.
  if (quitPending_ || exit_.Exiting()) {
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
  RestoreProgramCursor();
  dialogs_.clear();
  for (auto& [name, bitmap] : bitmaps_) {
    if (bitmap) DeleteObject(bitmap);
  }
  for (const HACCEL built : builtAccelerators_) DestroyAcceleratorTable(built);
  SetWindowLongPtrA(mainWindow_, GWLP_USERDATA, 0);
  DestroyWindow(mainWindow_);
  session_.reset();
}

// ---------------------------------------------------------------------------
// Calls into the program

void Win32Host::Dispatch(const std::function<void()>& call) {
  if (!exit_.Run(call)) return;
  // WM_QUIT ends the message loop, every dialog box's loop and any message
  // box; each loop posts it again for the one outside it.
  for (Win32Dialog* dialog : OpenDialogs()) {
    if (dialog->Modal()) EndDialog(dialog->Window(), 0);
  }
  PostQuitMessage(0);
}

// ---------------------------------------------------------------------------
// Dialogs and loops

int Win32Host::RunModal(std::string_view templateName, DialogProc& proc, Dialog* owner) {
  exit_.ThrowIfExiting();
  const DialogTemplate* tmpl = resources_.Dialog(templateName);
  if (tmpl == nullptr) return -1;
  auto* ownerDialog = dynamic_cast<Win32Dialog*>(owner);
  if (ownerDialog != nullptr && !ownerDialog->Alive()) ownerDialog = nullptr;
  dialogs_.push_back(std::make_unique<Win32Dialog>(*this, *tmpl, proc, ownerDialog, true));
  Win32Dialog* dialog = dialogs_.back().get();
  const INT_PTR made =
      DialogBoxParamA(instance_, ResourceName(tmpl->name).Get(),
                      ownerDialog != nullptr ? ownerDialog->Window() : mainWindow_, &Win32Dialog::Procedure,
                      reinterpret_cast<LPARAM>(dialog));
  const int result = made == -1 && !dialog->Ended() ? -1 : dialog->Ended() ? dialog->Result() : 0;
  dialog->Destroy();  // normally the dialog manager has done so already
  if (ownerDialog != nullptr && ownerDialog->Alive() && IsWindowVisible(ownerDialog->Window())) {
    SetActiveWindow(ownerDialog->Window());
  }
  exit_.ThrowIfExiting();
  return result;
}

Dialog* Win32Host::CreateModeless(std::string_view templateName, DialogProc& proc) {
  exit_.ThrowIfExiting();
  const DialogTemplate* tmpl = resources_.Dialog(templateName);
  if (tmpl == nullptr) return nullptr;
  dialogs_.push_back(std::make_unique<Win32Dialog>(*this, *tmpl, proc, nullptr, false));
  Win32Dialog* dialog = dialogs_.back().get();
  const HWND made = CreateDialogParamA(instance_, ResourceName(tmpl->name).Get(), mainWindow_,
                                       &Win32Dialog::Procedure, reinterpret_cast<LPARAM>(dialog));
  exit_.ThrowIfExiting();
  // A template the executable lacks; a dialog its own init destroyed is
  // still the program's to look at.
  if (made == nullptr && !dialog->Initialised()) {
    dialogs_.pop_back();
    return nullptr;
  }
  return dialog;
}

int Win32Host::MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style) {
  exit_.ThrowIfExiting();
  auto* ownerDialog = dynamic_cast<Win32Dialog*>(owner);
  const HWND ownerWindow = ownerDialog != nullptr && ownerDialog->Alive() ? ownerDialog->Window() : nullptr;
  ++messageBoxes_;
  const int pressed = ::MessageBoxA(ownerWindow, std::string(text).c_str(), std::string(caption).c_str(), style);
  --messageBoxes_;
  if (quitDeferred_ && messageBoxes_ == 0 && !exit_.Exiting()) {
    quitDeferred_ = false;
    PostQuitMessage(quitCode_);
  }
  exit_.ThrowIfExiting();
  return pressed == 0 ? kIdCancel : pressed;
}

HACCEL Win32Host::AcceleratorTable(const std::vector<Accelerator>& table) {
  if (const auto found = accelerators_.find(&table); found != accelerators_.end()) return found->second;
  // The compiled table of the same name; entries that name none are built
  // into a table of their own.
  for (const auto& [name, entries] : resources_.accelerators) {
    if (&entries != &table) continue;
    if (const HACCEL loaded = LoadAcceleratorsA(instance_, ResourceName(name).Get())) {
      accelerators_[&table] = loaded;
      return loaded;
    }
  }
  std::vector<ACCEL> entries;
  for (const Accelerator& a : table) {
    ACCEL entry{};
    entry.fVirt = AcceleratorFlags(a);
    entry.key = static_cast<WORD>(a.key);
    entry.cmd = static_cast<WORD>(a.command);
    entries.push_back(entry);
  }
  const HACCEL made =
      entries.empty() ? nullptr : CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
  if (made != nullptr) builtAccelerators_.push_back(made);
  accelerators_[&table] = made;
  return made;
}

int Win32Host::RunMessageLoop(const std::vector<Accelerator>* accelerators,
                              std::function<void(int command)> onAccelerator) {
  exit_.ThrowIfExiting();
  const HACCEL table = accelerators != nullptr ? AcceleratorTable(*accelerators) : nullptr;
  std::function<void(int)> outer = std::exchange(onAccelerator_, std::move(onAccelerator));
  MSG message;
  while (!exit_.Exiting()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    // The accelerator table first, for keys meant for the program's own
    // windows; then the dialog keys of the modeless dialog they are for.
    Win32Dialog* target = DialogOf(message.hwnd);
    if (table != nullptr && (target != nullptr || message.hwnd == mainWindow_) &&
        TranslateAcceleratorA(mainWindow_, table, &message)) {
      continue;
    }
    if (target != nullptr && !target->Modal() && IsDialogMessageA(target->Window(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  onAccelerator_ = std::move(outer);
  exit_.ThrowIfExiting();
  quitPending_ = false;
  return quitCode_;
}

void Win32Host::PostQuit(int exitCode) {
  quitPending_ = true;
  quitCode_ = exitCode;
  // As WM_QUIT, the quit ends the message loop and every dialog box's loop;
  // a message box still waits for its answer, and the quit follows it.
  if (messageBoxes_ > 0) {
    quitDeferred_ = true;
  } else {
    PostQuitMessage(exitCode);
  }
}

std::vector<Win32Dialog*> Win32Host::OpenDialogs() const {
  std::vector<Win32Dialog*> open;
  for (const auto& dialog : dialogs_) {
    if (dialog->Alive()) open.push_back(dialog.get());
  }
  return open;
}

Win32Dialog* Win32Host::DialogOf(HWND window) const {
  if (window == nullptr) return nullptr;
  const HWND root = GetAncestor(window, GA_ROOT);
  for (const auto& dialog : dialogs_) {
    if (dialog->Alive() && dialog->Window() == root) return dialog.get();
  }
  return nullptr;
}

LRESULT CALLBACK Win32Host::MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host != nullptr) {
    if (message == WM_COMMAND && HIWORD(wParam) == 1 && host->onAccelerator_) {
      const int command = LOWORD(wParam);
      auto onAccelerator = host->onAccelerator_;
      host->Dispatch([&] { onAccelerator(command); });
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Images and cursor

HBITMAP Win32Host::Bitmap(std::string_view name) {
  const std::string key = platform::ascii::ToUpper(name);
  if (const auto found = bitmaps_.find(key); found != bitmaps_.end()) return found->second;
  const HBITMAP bitmap = LoadBitmapA(instance_, ResourceName(key).Get());
  bitmaps_[key] = bitmap;
  return bitmap;
}

void Win32Host::SetProgramCursor(std::string_view cursorName) {
  programCursor_ = LoadCursorA(instance_, ResourceName(cursorName).Get());
  // A cursor that cannot be loaded still shows that something is being moved.
  if (programCursor_ == nullptr) programCursor_ = LoadCursorA(nullptr, MAKEINTRESOURCEA(32646));  // IDC_SIZEALL
  ::SetCursor(programCursor_);
}

void Win32Host::RestoreProgramCursor() {
  if (programCursor_ == nullptr) return;
  programCursor_ = nullptr;
  ::SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
}

// ---------------------------------------------------------------------------
// One running copy

bool Win32Host::ClaimSingleInstance(std::string_view programName) {
  instanceLock_ = platform::TryLockInstance(programName);
  if (instanceLock_ == nullptr) {
    // Another copy runs: its dialog comes forward, this one steps aside.
    std::cerr << platform::AnotherCopyText(programName) << std::flush;
    platform::ActivateRunningCopy(kMainWindowName, kMainWindowName);
    return false;
  }
  return true;
}

}  // namespace ui::win32host

namespace ui {

std::unique_ptr<Host> MakeWin32Host(ResourceScript resources) {
  return std::make_unique<win32host::Win32Host>(std::move(resources));
}

}  // namespace ui
