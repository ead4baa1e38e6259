/*
 * Runs a dialog procedure from start to end in memory, with no window system. CreateModeless ties
 * the host's own dialog to the procedure and calls OnInit at once; RunMessageLoop then plays the
 * test's actions, delivers a destruction that was put off, and returns the last quit code posted.
 * What the program did stays in public fields, which tests read after the run or set before it.
 * AnsweringHost adds scripted replies to message boxes, and FakeConsole lets page code run without
 * a real console.
 */
#pragma once
// Small stand-ins for the dialog host used by the console shell's unit tests:
// a dialog that keeps its controls in memory and a host that records what the
// program asked of it (message boxes, quit codes, help, modal dialogs).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/session_interface.h"
#include "resources/stackconf_ids.h"
#include "stackconf/shell/category_page.h"
#include "tests/support/embedded_resources.h"
#include "ui/dialog_host.h"

namespace stackconf::testing {

// Controls exist only once a test has added them. Changes to an unknown id are dropped and queries
// give an empty or negative answer, so a forgotten control shows up as a missing effect, not a
// crash. Changing a control sends no notification to the procedure.
class FakeDialog : public ui::Dialog {
 public:
  struct Control {
    std::string text;
    bool visible = false;
    bool enabled = true;
    std::vector<std::string> items;
    int selection = -1;
  };

  explicit FakeDialog(std::string name = "ORVALIS") : name_(std::move(name)) {}

  // Adding an id again only resets its visibility; its text, items and selection stay.
  void AddControl(int id, bool visible = false) { controls[id].visible = visible; }

  std::map<int, Control> controls;
  std::vector<std::string> events;  // "show ID" / "hide ID", in order
  int controlAtResult = 0;
  ui::Point lastControlAtPoint;
  std::map<int, ui::Rect> rects;
  bool centred = false;
  std::optional<int> endResult;
  bool destroyed = false;
  // When set, Destroy only marks the dialog; its procedure hears of it when
  // the message loop gets round to it, as a host that destroys windows later.
  bool deferDestroy = false;
  // Set by FakeHost::CreateModeless to call the procedure's OnDestroy.
  std::function<void()> onDestroy;

  const std::string& TemplateName() const override { return name_; }
  void SetCaption(std::string_view text) override { caption = std::string(text); }
  std::string caption;
  bool HasControl(int id) const override { return controls.count(id) != 0; }
  std::string GetText(int id, std::size_t limit) const override {
    const auto it = controls.find(id);
    if (it == controls.end()) return {};
    // The limit counts the terminating null, as a C buffer size does: with limit 5, "abcdefgh"
    // gives "abcd". Limit 0 is handled apart, because 0 - 1 would wrap round to a huge length.
    return it->second.text.substr(0, limit == 0 ? 0 : limit - 1);
  }
  void SetText(int id, std::string_view text) override {
    if (HasControl(id)) controls[id].text = std::string(text);
  }
  // Logs each call on a known control, even one that changes nothing, so tests can tell a
  // redundant redraw from none.
  void Show(int id, bool show) override {
    if (!HasControl(id)) return;
    controls[id].visible = show;
    events.push_back((show ? "show " : "hide ") + std::to_string(id));
  }
  bool IsVisible(int id) const override { return HasControl(id) && controls.at(id).visible; }
  void Enable(int id, bool enable) override {
    if (HasControl(id)) controls[id].enabled = enable;
  }
  bool IsEnabled(int id) const override { return HasControl(id) && controls.at(id).enabled; }
  void SetFocus(int) override {}
  void SelectAllText(int) override {}
  void ResetList(int id) override {
    if (!HasControl(id)) return;
    controls[id].items.clear();
    controls[id].selection = -1;
  }
  // Replaces the rows but keeps the selection number; ResetList is the call that clears it.
  void SetItems(int id, std::vector<std::string> items) override {
    if (HasControl(id)) controls[id].items = std::move(items);
  }
  int AddItem(int id, std::string_view text) override {
    if (!HasControl(id)) return -1;
    controls[id].items.emplace_back(text);
    return static_cast<int>(controls[id].items.size()) - 1;
  }
  int InsertItem(int id, int row, std::string_view text) override {
    if (!HasControl(id)) return -1;
    auto& items = controls[id].items;
    // A row below 0 or past the end appends: with 3 items, row -1 becomes 3.
    if (row < 0 || row > static_cast<int>(items.size())) row = static_cast<int>(items.size());
    items.insert(items.begin() + row, std::string(text));
    return row;
  }
  void DeleteItem(int id, int row) override {
    if (!HasControl(id)) return;
    auto& items = controls[id].items;
    if (row >= 0 && row < static_cast<int>(items.size())) items.erase(items.begin() + row);
  }
  int ItemCount(int id) const override {
    return HasControl(id) ? static_cast<int>(controls.at(id).items.size()) : 0;
  }
  std::string ItemText(int id, int row) const override {
    if (!HasControl(id)) return {};
    const auto& items = controls.at(id).items;
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)]
                                                            : std::string();
  }
  int GetSelection(int id) const override {
    return HasControl(id) ? controls.at(id).selection : -1;
  }
  void SetSelection(int id, int row) override {
    if (!HasControl(id)) return;
    // A row outside the list clears the selection, so items have to be there before one is
    // selected: with 3 items, row 2 is kept and row 3 becomes -1.
    controls[id].selection = row >= 0 && row < ItemCount(id) ? row : -1;
  }
  void SetHorizontalExtent(int, int) override {}
  int ControlAt(ui::Point p) const override {
    // The interface makes this method const, yet the point has to be recorded. The cast is valid
    // only as long as the dialog object itself was not declared const.
    const_cast<FakeDialog*>(this)->lastControlAtPoint = p;
    return controlAtResult;
  }
  ui::Rect ControlRect(int id) const override {
    const auto it = rects.find(id);
    return it == rects.end() ? ui::Rect{} : it->second;
  }
  ui::Rect ClientRect() const override { return {0, 0, 300, 200}; }
  void CenterOverOwner() override { centred = true; }
  void Invalidate() override {}
  void SetCursor(std::string_view) override {}
  void RestoreCursor() override {}
  void CaptureMouse(int) override {}
  void ReleaseMouse() override {}
  void SetTimer(int, unsigned) override {}
  void KillTimer(int) override {}
  // Only records the result; the dialog is not marked as destroyed.
  void End(int result) override { endResult = result; }
  void Destroy() override {
    if (destroyed) return;
    // Set before the callback, so a Destroy made from within OnDestroy returns at once and the
    // procedure hears of the end only once.
    destroyed = true;
    if (onDestroy && !deferDestroy) onDestroy();
  }

 private:
  std::string name_;
};

class FakeSession : public platform::Session {
 public:
  std::vector<std::string> helpRequests;  // "file|keyword"
  bool ExitWindows(int) override { return false; }
  bool ExitWindowsExec(std::string_view) override { return false; }
  int StartProgram(std::string_view, platform::ShowCommand) override { return 2; }
  // Joined into one string so that a test can compare whole requests, for example
  // "stackconf.hlp|Domain Name Info".
  void ShowHelp(std::string_view file, std::string_view keyword) override {
    helpRequests.push_back(std::string(file) + "|" + std::string(keyword));
  }
};

class FakeHost : public ui::Host {
 public:
  struct Box {
    std::string owner;  // template name, or "none"
    std::string text;
    std::string caption;
    unsigned style = 0;
  };

  // The console's own string table, so the texts checked are the real ones.
  FakeHost() { resources.strings = orv_test::EmbeddedResourcesOrFail("stackconf.rc").strings; }

  ui::ResourceScript resources;
  std::vector<Box> boxes;
  std::vector<int> quits;
  std::vector<std::string> modals;  // template names of modal dialogs run
  FakeSession session;
  // Held by value, so the pointer given to the program is valid only while this host lives.
  FakeDialog console;  // the dialog CreateModeless hands out
  bool onlyInstance = true;
  // Run inside the message loop, as the user's actions.
  std::function<void(ui::DialogProc&, FakeDialog&)> userActions;
  std::function<void(int)> accelerator;
  ui::DialogProc* modelessProc = nullptr;

  const ui::ResourceScript& Resources() const override { return resources; }
  // Only the template name is noted. The modal dialog's procedure is not run, and the caller gets
  // 0.
  int RunModal(std::string_view templateName, ui::DialogProc&, ui::Dialog*) override {
    modals.emplace_back(templateName);
    return 0;
  }
  ui::Dialog* CreateModeless(std::string_view, ui::DialogProc& proc) override {
    modelessProc = &proc;
    // In place before OnInit, so that a procedure that destroys its dialog during start-up still
    // gets OnDestroy. It captures the host and the procedure by reference, and both have to be
    // alive when Destroy is called.
    console.onDestroy = [this, &proc] { proc.OnDestroy(console); };
    proc.OnInit(console);
    return &console;
  }
  int MessageBox(ui::Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned style) override {
    boxes.push_back(
        {owner ? owner->TemplateName() : "none", std::string(text), std::string(caption), style});
    return ui::kIdOk;
  }
  int RunMessageLoop(const std::vector<ui::Accelerator>*,
                     std::function<void(int)> onAccelerator) override {
    // Stored before the actions run, so they can fire an accelerator themselves. The table of keys
    // is ignored: a test passes the command id directly.
    accelerator = std::move(onAccelerator);
    // Skipped if no dialog was created, since there is no procedure to pass.
    if (userActions && modelessProc) userActions(*modelessProc, console);
    // Has to come before the quit code is read, so that a code posted from OnDestroy still becomes
    // the result.
    if (console.deferDestroy && console.destroyed && console.onDestroy) console.onDestroy();
    // The last code posted wins; with none posted the loop ends with 0.
    return quits.empty() ? 0 : quits.back();
  }
  void PostQuit(int exitCode) override { quits.push_back(exitCode); }
  platform::Session& GetSession() override { return session; }
  bool ClaimSingleInstance(std::string_view) override { return onlyInstance; }
};

// Message boxes answered from a queue (OK when it is empty).
class AnsweringHost : public FakeHost {
 public:
  // The base constructor has already loaded the embedded strings, so these two entries replace
  // theirs and the others stay.
  AnsweringHost() {
    resources.strings[IDS_COULD_NOT_WRITE] = "Could not write file '%s'";
    resources.strings[IDS_HOSTS_HEADING] = "Host Table Configuration";
  }
  int MessageBox(ui::Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned style) override {
    // Called for its record of the box; its own answer is dropped.
    FakeHost::MessageBox(owner, text, caption, style);
    if (answers.empty()) return ui::kIdOk;
    // Copied before the pop, which would leave a reference to the front element dangling.
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Used up from the front, one for each box, so they have to be queued in the order in which the
  // boxes appear.
  std::deque<int> answers;
};

// Gives a page the host and caption it asks for. GeneralCommand does nothing, so a page that asks
// for a switch stays where it is. The host has to outlive this object.
class FakeConsole : public ConsoleServices {
 public:
  explicit FakeConsole(ui::Host& host) : host_(host) {}
  ui::Host& GetHost() override { return host_; }
  const std::string& Caption() const override { return caption_; }
  void GeneralCommand(ui::Dialog&, int, int) override {}

 private:
  ui::Host& host_;
  std::string caption_ = "Orvalis";
};

}  // namespace stackconf::testing
