#pragma once
// The Win32 host: the program's dialogs as real Windows dialogs, made by the
// dialog manager from the templates that the resource compiler put into the
// executable, with the real message loop, message boxes and timers.
#include "ui/win32/windows_api.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "ui/dialog_host.h"
#include "ui/program_exit_latch.h"
#include "platform/session_interface.h"

namespace ui::win32host {

class Win32Dialog;

class Win32Host final : public Host {
 public:
  explicit Win32Host(ResourceScript resources);
  ~Win32Host() override;
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Host
  const ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view templateName, DialogProc& proc, Dialog* owner) override;
  Dialog* CreateModeless(std::string_view templateName, DialogProc& proc) override;
  int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style) override;
  int RunMessageLoop(const std::vector<Accelerator>* accelerators,
                     std::function<void(int command)> onAccelerator) override;
  void PostQuit(int exitCode) override;
  platform::Session& GetSession() override { return *session_; }
  bool ClaimSingleInstance(std::string_view programName) override;

  // Replaces the session services (tests).
  void SetSession(std::unique_ptr<platform::Session> session) { session_ = std::move(session); }

  // Runs a call into the program. An exception must not unwind through the
  // system's code that called the window procedure: a ProgramExit (or any
  // other) ends every running loop, and the host call that started the
  // outermost one throws it again.
  void Dispatch(const std::function<void()>& call);
  bool Exiting() const { return exit_.Exiting(); }

  HINSTANCE Instance() const { return instance_; }
  HWND MainWindow() const { return mainWindow_; }
  // Bitmaps and cursors of the executable's resources, by name or decimal id.
  HBITMAP Bitmap(std::string_view name);
  void SetProgramCursor(std::string_view cursorName);
  void RestoreProgramCursor();
  // The cursor the program set, or nullptr for the normal one.
  HCURSOR ProgramCursor() const { return programCursor_; }
  HICON ApplicationIcon() const { return icon_; }

  // The dialogs that are open, in the order they were opened.
  std::vector<Win32Dialog*> OpenDialogs() const;
  Win32Dialog* DialogOf(HWND window) const;

 private:
  static LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HACCEL AcceleratorTable(const std::vector<Accelerator>& table);

  ResourceScript resources_;
  HINSTANCE instance_;
  HWND mainWindow_ = nullptr;
  HICON icon_ = nullptr;
  std::unique_ptr<platform::Session> session_;
  std::vector<std::unique_ptr<Win32Dialog>> dialogs_;
  std::map<std::string, HBITMAP> bitmaps_;
  std::map<const std::vector<Accelerator>*, HACCEL> accelerators_;
  std::vector<HACCEL> builtAccelerators_;
  std::function<void(int)> onAccelerator_;
  HCURSOR programCursor_ = nullptr;
  int messageBoxes_ = 0;  // message boxes waiting for their answer
  bool quitPending_ = false;
  bool quitDeferred_ = false;  // posted once the last message box is answered
  int quitCode_ = 0;
  ProgramExitLatch exit_;
  std::unique_ptr<platform::InstanceLock> instanceLock_;
};

// A resource name as the resource functions take it: a decimal id becomes
// an integer resource, anything else a name.
class ResourceName {
 public:
  explicit ResourceName(std::string_view name);
  LPCSTR Get() const;

 private:
  std::string name_;
  int id_ = -1;
};

}  // namespace ui::win32host
