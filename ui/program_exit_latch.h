#pragma once
// How a dialog host keeps the end of a program that must not unwind through
// the windowing system's code (a ProgramExit, or any other exception, thrown
// by a procedure that the system called): the call is caught here, the host
// ends its loops, and the host call that started the outermost loop throws
// it again.
#include <exception>
#include <functional>

#include "ui/dialog_host.h"

namespace ui {

class ProgramExitLatch {
 public:
  // Runs call unless the program has ended; true when this call ended it.
  bool Run(const std::function<void()>& call) {
    if (exiting_) return false;
    try {
      call();
      return false;
    } catch (const ProgramExit& exit) {
      status_ = exit.status;
    } catch (...) {
      status_ = 1;
      error_ = std::current_exception();
    }
    exiting_ = true;
    return true;
  }

  bool Exiting() const { return exiting_; }

  // The end kept, thrown again; nothing while the program runs on.
  void ThrowIfExiting() const {
    if (!exiting_) return;
    if (error_) std::rethrow_exception(error_);
    throw ProgramExit{status_};
  }

 private:
  bool exiting_ = false;
  int status_ = 0;
  std::exception_ptr error_;
};

}  // namespace ui
