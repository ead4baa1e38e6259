// A program that ends while the Win32 host runs its loops (an accepted
// restart, a script error): every loop ends, and the host call that
// started the outermost one throws the exit on, with the program's status.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/host_contract.h"
#include "ui/win32/win32_host.h"

namespace win32test {
namespace {

constexpr int kTimer = 1;

// A procedure that does one thing once its dialog is up and a timer fired.
class TimedProc final : public ui::DialogProc {
 public:
  explicit TimedProc(std::function<void(ui::Dialog&)> then) : then_(std::move(then)) {}
  void OnInit(ui::Dialog& d) override { d.SetTimer(kTimer, 10); }
  void OnTimer(ui::Dialog& d, int) override {
    d.KillTimer(kTimer);
    then_(d);
  }

 private:
  std::function<void(ui::Dialog&)> then_;
};

TEST(ProgramExit, AnExitInAModalDialogOverTheMessageLoopEndsBothAndLeavesTheLoopWithItsStatus) {
  ui::win32host::Win32Host host(hostcontract::ContractResources());
  TimedProc inner([](ui::Dialog&) { throw ui::ProgramExit{7}; });
  bool modalReturned = false;
  TimedProc outer([&](ui::Dialog& d) {
    host.RunModal("CONTRACT", inner, &d);
    modalReturned = true;  // never: the exit passes through the procedure untouched
  });
  ASSERT_NE(host.CreateModeless("CONTRACT", outer), nullptr);
  int status = -1;
  try {
    host.RunMessageLoop(nullptr, {});
  } catch (const ui::ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 7);
  EXPECT_FALSE(modalReturned);
  // The modal dialog is gone; the modeless one goes with the host.
  EXPECT_EQ(host.OpenDialogs().size(), 1u);
}

TEST(ProgramExit, AQuitEndsTheModalDialogAndThenTheMessageLoopWithItsCode) {
  ui::win32host::Win32Host host(hostcontract::ContractResources());
  int modalResult = -1;
  TimedProc inner([&](ui::Dialog&) { host.PostQuit(3); });
  TimedProc outer([&](ui::Dialog& d) { modalResult = host.RunModal("CONTRACT", inner, &d); });
  ASSERT_NE(host.CreateModeless("CONTRACT", outer), nullptr);
  EXPECT_EQ(host.RunMessageLoop(nullptr, {}), 3);
  EXPECT_EQ(modalResult, 0);  // it never ended with a result of its own
}

}  // namespace
}  // namespace win32test
