#pragma once
// Finish's tests: a port and a session that record what Finish shows and
// asks, and a sample installation in a scratch prefix (the suite's own stack
// in c:\orvalis\etc, Windows in c:\windows) with a snapshot of every file.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "orvsetup/wizard/finish.h"
#include "orvsetup/writers/import_defaults.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/fault_sweep.h"
#include "tests/orvsetup/answer_queue.h"
#include "tests/orvsetup/wizard_prefix.h"

namespace orvsetup::testing {

class FakeFinishPort : public FinishPort {
 public:
  struct Box {
    std::string kind;  // "warning", "question", "message", "owned"
    std::string caption, text;
    std::vector<std::string> args;
  };

  void ShowWarning(std::string_view caption, std::string_view format,
                   const std::vector<std::string>& args) override {
    boxes.push_back({"warning", std::string(caption), std::string(format), args});
  }
  bool AskYesNo(std::string_view caption, std::string_view text) override {
    boxes.push_back({"question", std::string(caption), std::string(text), {}});
    if (onQuestion) onQuestion(text);
    return answers.Answer(text);
  }
  void ShowMessage(std::string_view caption, std::string_view text) override {
    boxes.push_back({"message", std::string(caption), std::string(text), {}});
  }
  void ShowOwnedWarning(std::string_view caption, std::string_view text) override {
    boxes.push_back({"owned", std::string(caption), std::string(text), {}});
  }
  void CloseWizard() override { ++closed; }
  int ShowBootPause() override {
    ++bootPauses;
    return bootPauseResult;
  }

  // The texts (warning formats) of every box of a kind, in order.
  std::vector<std::string> Texts(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const Box& box : boxes)
      if (box.kind == kind) texts.push_back(box.text);
    return texts;
  }

  std::vector<Box> boxes;
  AnswerQueue answers;  // given to the questions in order
  // Called as each question is asked, before it is answered.
  std::function<void(std::string_view text)> onQuestion;
  int closed = 0;
  int bootPauses = 0;
  int bootPauseResult = 0;
};

class FakeSession : public platform::Session {
 public:
  bool ExitWindows(int code) override {
    requests.push_back("exit " + std::to_string(code));
    return false;
  }
  bool ExitWindowsExec(std::string_view program) override {
    requests.push_back("exec " + std::string(program));
    return false;
  }
  int StartProgram(std::string_view commandLine, platform::ShowCommand show) override {
    requests.push_back("start " + std::string(commandLine) +
                       (show == platform::ShowCommand::kMinimizedNoActivate ? " minimized" : ""));
    return startResult;
  }
  void ShowHelp(std::string_view, std::string_view) override { ADD_FAILURE() << "help"; }

  std::vector<std::string> requests;
  int startResult = 33;
};

// Every regular file under a directory, by its path inside it, with its bytes.
using Tree = std::map<std::string, std::string>;

class FinishPrefix : public WizardPrefix {
 protected:
  static constexpr const char* kEtc = "c:\\orvalis\\etc";

  void SetUp() override {
    WizardPrefix::SetUp();
    Keep("TEMP");  // a test may point it into the prefix; it is restored after
    PutSampleInstallation();
  }

  fs::path Etc() const { return DriveC() / "orvalis" / "etc"; }

  // The sample installation: every answer given, the suite's own stack, the
  // Windows 3.1 variant.
  void PutSampleInstallation() const {
    Put(DriveC() / "autoexec.bat",
        "@ECHO OFF\r\nPATH C:\\WINDOWS;C:\\DOS;C:\\ORVALIS\r\nSET TEMP=C:\\TEMP\r\n"
        "SET ETC=C:\\ORVALIS\\ETC\r\nSET TZ=EST5EDT\r\nWIN\r\n");
    PutWindowsFile("orvmain.ini",
                   "[Config]\r\nStack=halvern\r\nETC=c:\\orvalis\\etc\r\n"
                   "NIVEX=c:\\orvalis\\etc\\nivex.cfg\r\nDone=0\r\nName=Jo Smith\r\n"
                   "UName=jsmith\r\nHName=pc20\r\nTZ=EST5EDT\r\nMailHost=mail.example.net\r\n"
                   "POPUser=jsmith\r\nPOPPass=secret1\r\nReply-To=jo@example.net\r\n"
                   "NewsHost=news.example.net\r\nNewsUser=jo\r\nNewsPass=secret2\r\n"
                   "Provider=Example Net\r\nPPhone=555-0100\r\nPUserID=jsmith\r\n"
                   "PPassword=secret3\r\nDomain=example.net\r\nDNS=192.168.7.53\r\n");
    PutWindowsFile("system.ini",
                   "[boot]\r\nshell=progman.exe\r\n\r\n[386Enh]\r\ndevice=*vcd\r\n"
                   "device=*vpd\r\nCOM1Irq=4\r\n");
    Put(Etc() / "hosts", "127.0.0.1 localhost loopback\r\n");
    Put(Etc() / "resolv.con", "domain example.org\r\nnameserver 10.0.0.1\r\n");
    Put(Etc() / "nivex.cfg", "[ENVIRONMENT]\r\nUSER=old\r\nHOSTNAME=old\r\nTZ=GMT0\r\n");
  }

  static ImportResult OwnStack() { return {true, kEtc, "c:\\orvalis\\etc\\nivex.cfg", false}; }

  Tree Snapshot() const {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
      if (entry.is_regular_file() && !entry.is_symlink())
        tree[fs::relative(entry.path(), Root()).string()] = Get(entry.path());
    }
    return tree;
  }

  // Directories too, so a half-made tree shows.
  std::vector<std::string> Directories() const {
    std::vector<std::string> dirs;
    for (const auto& entry : fs::recursive_directory_iterator(Root()))
      if (entry.is_directory() && !entry.is_symlink())
        dirs.push_back(fs::relative(entry.path(), Root()).string());
    std::sort(dirs.begin(), dirs.end());
    return dirs;
  }

  // Runs operation once to count its file calls (on the installation as the
  // test left it), then once for each call of each kind with that call
  // failing with each of its kind's errors (platform::testing::UsualErrors
  // unless errors is given), on a fresh sample installation each time, and
  // hands check the files before and after and whether the call that failed
  // was reached.
  template <typename Operation, typename Check>
  void SweepFaults(Operation operation, Check check,
                   std::function<std::vector<int>(platform::testing::FileCall)> errors = {}) {
    using platform::testing::FaultRun;
    platform::testing::FaultSweep sweep;
    bool counted = false;
    Tree before;
    sweep.prepare = [&] {
      if (counted) Renew();
      counted = true;
      before = Snapshot();
    };
    sweep.run = [&] {
      operation();
      return true;  // what Finish's steps say is in the boxes the check looks at
    };
    sweep.check = [&](const FaultRun& run) { check(before, Snapshot(), run.failed); };
    sweep.errors = errors ? errors : platform::testing::UsualErrors;
    platform::testing::SweepEachCall(sweep);
  }
};

}  // namespace orvsetup::testing
