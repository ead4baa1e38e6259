#pragma once
// The Qt host: the program's dialogs as real windows.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocalServer>
#include <QMouseEvent>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/session_interface.h"
#include "platform/single_instance.h"
#include "ui/dialog_host.h"
#include "ui/program_exit_latch.h"
#include "ui/qt/image_resources.h"

namespace ui::qthost {

class QtDialog;

// Brings a window to the top and activates it.
void RaiseWindow(QWidget* window);

// Makes the application unless there is one; as the first base of the host
// it is there before any of the host's Qt objects and goes after them.
class ApplicationHolder {
 protected:
  ApplicationHolder(int& argc, char** argv);
  ~ApplicationHolder();
  ApplicationHolder(const ApplicationHolder&) = delete;
  ApplicationHolder& operator=(const ApplicationHolder&) = delete;

 private:
  std::unique_ptr<QApplication> ownApp_;
};

class QtHost final : private ApplicationHolder, public QObject, public Host {
 public:
  QtHost(int& argc, char** argv, ResourceScript resources);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // Host
  const ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view templateName, DialogProc& proc, Dialog* owner) override;
  Dialog* CreateModeless(std::string_view templateName, DialogProc& proc) override;
  int MessageBox(Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned style) override;
  int RunMessageLoop(const std::vector<Accelerator>* accelerators,
                     std::function<void(int command)> onAccelerator) override;
  void PostQuit(int exitCode) override;
  platform::Session& GetSession() override { return *session_; }
  bool ClaimSingleInstance(std::string_view programName) override;

  // Runs a call into the program. A ProgramExit (or any other exception)
  // must not unwind through Qt: it ends every running loop here, and the
  // host call that started the outermost loop throws it again.
  void Dispatch(const std::function<void()>& call);
  bool Exiting() const { return exit_.Exiting(); }

  ImageResources& Images() { return images_; }
  void SetProgramCursor(std::string_view cursorName);
  void RestoreProgramCursor();
  // The dialogs that are open, in the order they were opened.
  std::vector<QtDialog*> OpenDialogs() const;
  // Brings the program's active window forward (a second start asked).
  void BringToFront();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class LoopKind { kMessageLoop, kModal, kMessageBox };
  struct Loop {
    explicit Loop(LoopKind k, const std::vector<Accelerator>* table = nullptr,
                  std::function<void(int)> handler = {})
        : kind(k), accelerators(table), onAccelerator(std::move(handler)) {}
    LoopKind kind;
    QEventLoop loop;
    const std::vector<Accelerator>* accelerators;
    std::function<void(int)> onAccelerator;
  };
  class LoopScope;

  QtDialog* NewDialog(const DialogTemplate& tmpl, DialogProc& proc, QtDialog* owner);
  QtDialog* DialogOf(const QWidget* widget) const;
  bool HandleKeyPress(QObject* watched, QKeyEvent* key);
  bool HandleDisabledClick(QWidget* widget, QMouseEvent* mouse);
  void OnFocusChanged(QWidget* from, QWidget* to);
  void StartInstanceServer(const QString& path);

  ResourceScript resources_;
  ImageResources images_;
  std::unique_ptr<platform::Session> session_;
  std::unique_ptr<QWidget> mainWindow_;
  std::vector<std::unique_ptr<QtDialog>> dialogs_;
  std::vector<Loop*> loops_;  // innermost last
  bool quitPending_ = false;
  int quitCode_ = 0;
  ProgramExitLatch exit_;
  bool cursorOverridden_ = false;
  std::unique_ptr<platform::InstanceLock> instanceLock_;
  std::unique_ptr<QLocalServer> instanceServer_;
};

}  // namespace ui::qthost
