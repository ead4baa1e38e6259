/*
 * Runs a small dialog program under the script host and logs the messages its procedures get
 * beside the host's transcript. Run starts Main through RunScripted; Main opens the modeless
 * dialog and stays in the message loop until a quit ends it. Both procedures reach the shared log,
 * host pointer and test actions through a reference to the TestProgram. A test sets its actions
 * before Run and reads the log and status afterwards.
 */
#pragma once
// A tiny dialog program over tests/ui/data/test.rc, run in-process under the
// script host. Its procedures log every message they get, so a test can
// check what reached the program as well as what the transcript shows.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/session_interface.h"
#include "tests/support/embedded_resources.h"
#include "tests/ui/data/test_ids.h"
#include "ui/dialog_host.h"
#include "ui/embedded_files.h"
#include "ui/script/script_host.h"

namespace ui_test {

inline ui::ResourceScript TestResources() { return orv_test::EmbeddedResourcesOrFail("test.rc"); }

// The procedures hold references to the object they were built in, so a copy's procedures would
// still log to the original.
class TestProgram {
 public:
  using Action = std::function<void(ui::Host&, ui::Dialog&)>;

  // Extra behaviour: an action for a command id (any notification code).
  std::map<int, Action> onCommand;
  std::map<int, Action> onModalCommand;
  Action onInit;
  Action onTimer;
  // The value OnClose hands back to the host.
  bool closeHandled = false;

  std::vector<std::string> log;

  int Main(ui::Host& host) {
    host_ = &host;
    // host_ must be set before this, since OnInit dereferences it for the onInit action. A status
    // of 99 means the dialog was not created.
    if (host.CreateModeless("TESTDLG", main_) == nullptr) return 99;
    const auto& tables = host.Resources().accelerators;
    const auto table = tables.find("TESTACCEL");
    // Without a TESTACCEL table the loop gets null; otherwise it gets a pointer into the host's
    // own resources.
    return host.RunMessageLoop(table == tables.end() ? nullptr : &table->second,
                               [this](int command) { log.push_back("accel " + std::to_string(command)); });
  }

  // Runs the program on script; returns the transcript.
  std::string Run(const std::string& script, ui::ScriptHostOptions options = {}) {
    std::ostringstream transcript;
    // The log is not cleared here, so a second Run on the same object appends to the first one's
    // entries.
    status = ui::RunScripted(TestResources(), script, transcript,
                             [this](ui::Host& host) { return Main(host); }, std::move(options));
    return transcript.str();
  }

  int status = -1;

 private:
  class MainProc final : public ui::DialogProc {
   public:
    explicit MainProc(TestProgram& p) : p_(p) {}
    void OnInit(ui::Dialog& d) override {
      p_.log.push_back("init " + d.TemplateName());
      for (const char* colour : {"red", "green", "blue"}) d.AddItem(IDC_COMBO, colour);
      for (const char* fruit : {"pear", "Apple", "fig"}) d.AddItem(IDC_DROP_LIST, fruit);
      d.SetItems(IDC_SORTED_LIST, {"b", "A", "c"});
      d.AddItem(IDC_PLAIN_LIST, "one");
      d.AddItem(IDC_PLAIN_LIST, "two");
      d.SetText(IDC_READ_ONLY, "fixed");
      // Runs last, so the test's action finds the controls filled and can change them.
      if (p_.onInit) p_.onInit(*p_.host_, d);
    }
    void OnCommand(ui::Dialog& d, int id, int code) override {
      p_.log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
      // A registered action replaces the built-in handling of its id, but the log entry above is
      // still made.
      if (auto it = p_.onCommand.find(id); it != p_.onCommand.end()) {
        it->second(*p_.host_, d);
        return;
      }
      ui::Host& host = *p_.host_;
      switch (id) {
        case IDC_OPEN:
          // RunModal returns only once the modal dialog has ended, so this entry follows the
          // modal's init and command entries. OK there gives "modal -> 5".
          p_.log.push_back("modal -> " + std::to_string(host.RunModal("MODAL", p_.modal_, &d)));
          break;
        case IDC_SAVE:
          p_.log.push_back("box -> " + std::to_string(host.MessageBox(
                                           &d, "Save changes?", "Test",
                                           ui::mb::kYesNoCancel | ui::mb::kIconQuestion | ui::mb::kDefButton2)));
          break;
        case ui::kIdOk:
          // Posts two quits in a row, so the resulting status shows which one the host honours.
          host.PostQuit(3);
          host.PostQuit(4);
          break;
        case ui::kIdCancel:
          // Leads to OnDestroy, which posts quit 7.
          d.Destroy();
          break;
        default:
          break;
      }
    }
    void OnMouseDown(ui::Dialog& d, ui::MouseButton button, ui::Point at) override {
      // A left press at 10,20 over control 101 logs "left 10,20 on 101".
      p_.log.push_back(std::string(button == ui::MouseButton::kLeft ? "left " : "right ") +
                       std::to_string(at.x) + "," + std::to_string(at.y) + " on " +
                       std::to_string(d.ControlAt(at)));
    }
    void OnKey(ui::Dialog& d, int key) override {
      p_.log.push_back("key " + std::to_string(key) + " in " + d.TemplateName());
    }
    void OnTimer(ui::Dialog& d, int timerId) override {
      p_.log.push_back("timer " + std::to_string(timerId));
      if (p_.onTimer) p_.onTimer(*p_.host_, d);
    }
    bool OnClose(ui::Dialog&) override {
      p_.log.push_back("close");
      return p_.closeHandled;
    }
    void OnDestroy(ui::Dialog& d) override {
      p_.log.push_back("destroy " + d.TemplateName());
      p_.host_->PostQuit(7);
    }

   private:
    TestProgram& p_;
  };

  class ModalProc final : public ui::DialogProc {
   public:
    explicit ModalProc(TestProgram& p) : p_(p) {}
    void OnInit(ui::Dialog& d) override {
      p_.log.push_back("init " + d.TemplateName());
      d.SetText(IDC_MODAL_VALUE, "initial");
    }
    void OnCommand(ui::Dialog& d, int id, int code) override {
      p_.log.push_back("modal command " + std::to_string(id) + " " + std::to_string(code));
      if (auto it = p_.onModalCommand.find(id); it != p_.onModalCommand.end()) {
        it->second(*p_.host_, d);
        return;
      }
      // These values become RunModal's result, unless an onModalCommand action has already taken
      // the id.
      if (id == ui::kIdOk) d.End(5);
      if (id == ui::kIdCancel) d.End(6);
    }
    void OnKey(ui::Dialog& d, int key) override {
      p_.log.push_back("key " + std::to_string(key) + " in " + d.TemplateName());
    }
    void OnDestroy(ui::Dialog& d) override { p_.log.push_back("destroy " + d.TemplateName()); }

   private:
    TestProgram& p_;
  };

  ui::Host* host_ = nullptr;
  MainProc main_{*this};
  ModalProc modal_{*this};
};

}  // namespace ui_test
