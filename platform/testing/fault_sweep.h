#pragma once
// Fault sweeps for tests: an operation run once per planned fault, each run
// in three steps (prepare the files it starts on, run it under the fault,
// check what it left and what it said), over a list of faults made from
// the calls one run without faults makes: each call of each kind failing
// once, each failing from then on (a disk that stays full), or a first
// fault and then each call its handling makes failing too (the rollback's
// own steps).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/fault_injection.h"

namespace platform::testing {

// One planned failure: the nth call of a kind fails with error (onward:
// that call and every later one of the kind).
struct Fault {
  FileCall call = FileCall::kCount;
  int nth = 0;
  int error = 0;
  bool onward = false;
};

inline std::string Describe(const Fault& fault) {
  return std::string(NameOf(fault.call)) + " #" + std::to_string(fault.nth) + (fault.onward ? " on" : "") + " " +
         std::strerror(fault.error);
}

// The faults of one run: one, or a first and a second.
using FaultPlan = std::vector<Fault>;

inline std::string Describe(const FaultPlan& plan) {
  std::string out;
  for (const Fault& fault : plan) out += (out.empty() ? "" : ", then ") + Describe(fault);
  return out;
}

// What one run under faults did.
struct FaultRun {
  FaultPlan plan;
  bool ok = false;          // what the operation said
  bool failed = false;      // whether the first fault happened
  bool alsoFailed = false;  // whether the second one did
  std::string where;        // the plan, for messages
};

struct FaultSweep {
  // The files the operation starts on, before every run (the counting one too).
  std::function<void()> prepare = [] {};
  // Standing conditions of every run (Deny, Lack, MakeFolderReadOnly).
  std::function<void(FaultInjector&)> stand = [](FaultInjector&) {};
  // The operation; true when it says it succeeded.
  std::function<bool()> run;
  // After each run under faults, with the injector gone.
  std::function<void(const FaultRun&)> check;
  // The errno values each kind of call fails with, the first of them in the
  // onward and second faults; EIO when empty.
  std::function<std::vector<int>(FileCall)> errors;

  std::vector<int> ErrorsOf(FileCall call) const {
    std::vector<int> list = errors ? errors(call) : std::vector<int>{};
    if (list.empty()) list.push_back(EIO);
    return list;
  }
};

// The errors a program-level sweep gives each kind of call: those a user
// meets there (a full disk for what writes, no right or a read-only file
// system for what makes, opens or renames), and EIO for everything.
inline std::vector<int> UsualErrors(FileCall call) {
  switch (call) {
    case FileCall::kWrite:
    case FileCall::kFallocate:
    case FileCall::kFsync:
      return {ENOSPC, EIO};
    case FileCall::kOpen:
    case FileCall::kMkdir:
    case FileCall::kLinkat:
    case FileCall::kRename:
    case FileCall::kRenameNoReplace:
    case FileCall::kUnlink:
      return {EACCES, EROFS, EIO};
    case FileCall::kFchmod:
    case FileCall::kFchown:
    case FileCall::kFtruncate:
      return {EROFS, EIO};
    default:
      return {EIO};
  }
}

// Prepares and runs the operation once without faults (under the standing
// conditions): how often it makes each call. ok, when given, gets what it said.
inline CallCounts CountCalls(const FaultSweep& sweep, bool* ok = nullptr) {
  sweep.prepare();
  FaultInjector counter;
  sweep.stand(counter);
  const bool said = sweep.run();
  if (ok != nullptr) *ok = said;
  return counter.Counts();
}

// Runs the operation once for each plan: prepare, run under its faults, check.
inline void RunFaults(const FaultSweep& sweep, const std::vector<FaultPlan>& plans) {
  for (const FaultPlan& plan : plans) {
    FaultRun result;
    result.plan = plan;
    result.where = Describe(plan);
    sweep.prepare();
    {
      FaultInjector faults;
      sweep.stand(faults);
      if (!plan.empty()) {
        const Fault& first = plan.front();
        if (first.onward) {
          faults.FailFrom(first.call, first.nth, first.error);
        } else {
          faults.Fail(first.call, first.nth, first.error);
        }
        if (plan.size() > 1) faults.AlsoFail(plan[1].call, plan[1].nth, plan[1].error);
      }
      result.ok = sweep.run();
      result.failed = faults.Failed();
      result.alsoFailed = faults.AlsoFailed();
    }
    SCOPED_TRACE(result.where);
    sweep.check(result);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Each call of each kind failing once, with each of its kind's errors; the
// calls after those counted in from, when given (a step late in the run).
inline std::vector<FaultPlan> EachCallFailing(const FaultSweep& sweep, const CallCounts& counts,
                                              const CallCounts& from = {}) {
  std::vector<FaultPlan> plans;
  for (std::size_t kind = 0; kind < kFileCallKinds; ++kind) {
    const FileCall call = FileCall(kind);
    for (const int error : sweep.ErrorsOf(call)) {
      for (int nth = from[kind] + 1; nth <= counts[kind]; ++nth) plans.push_back({Fault{call, nth, error}});
    }
  }
  return plans;
}

// Each call of each kind failing, and every later one of its kind, with the
// kind's first error.
inline std::vector<FaultPlan> EachCallFailingOnward(const FaultSweep& sweep, const CallCounts& counts) {
  std::vector<FaultPlan> plans;
  for (std::size_t kind = 0; kind < kFileCallKinds; ++kind) {
    const FileCall call = FileCall(kind);
    for (int nth = 1; nth <= counts[kind]; ++nth) plans.push_back({Fault{call, nth, sweep.ErrorsOf(call).front(), true}});
  }
  return plans;
}

// For each first fault, each call the operation makes after it (while it
// handles the failure) failing too, with its kind's first error. A first
// fault the operation never reaches gives none.
inline std::vector<FaultPlan> EachCallAfterFailing(const FaultSweep& sweep, const std::vector<Fault>& firsts) {
  std::vector<FaultPlan> plans;
  for (const Fault& first : firsts) {
    sweep.prepare();
    CallCounts at{};
    CallCounts end{};
    {
      FaultInjector faults;
      sweep.stand(faults);
      faults.Fail(first.call, first.nth, first.error);
      sweep.run();
      if (!faults.Failed()) continue;
      at = faults.CountsAtFailure();
      end = faults.Counts();
    }
    for (std::size_t kind = 0; kind < kFileCallKinds; ++kind) {
      const FileCall call = FileCall(kind);
      for (int nth = at[kind] + 1; nth <= end[kind]; ++nth) {
        plans.push_back({first, Fault{call, nth, sweep.ErrorsOf(call).front()}});
      }
    }
  }
  return plans;
}

// The usual sweeps.
inline void SweepEachCall(const FaultSweep& sweep) { RunFaults(sweep, EachCallFailing(sweep, CountCalls(sweep))); }
inline void SweepEachCallOnward(const FaultSweep& sweep) {
  RunFaults(sweep, EachCallFailingOnward(sweep, CountCalls(sweep)));
}
inline void SweepSecondFaults(const FaultSweep& sweep, const std::vector<Fault>& firsts) {
  RunFaults(sweep, EachCallAfterFailing(sweep, firsts));
}

// Each call of a kind as a first fault, with error.
inline std::vector<Fault> EachCallOf(const FaultSweep& sweep, FileCall call, int error) {
  const CallCounts counts = CountCalls(sweep);
  std::vector<Fault> faults;
  for (int nth = 1; nth <= counts[static_cast<std::size_t>(call)]; ++nth) faults.push_back({call, nth, error});
  return faults;
}

}  // namespace platform::testing
