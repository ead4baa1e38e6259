// The script host: a Host whose waits for the user read the next script
// command. Every loop (the message loop, a modal dialog, a message box)
// reads commands only when the program has nothing left to do, so the
// program runs exactly as it would between a user's actions.
#include "ui/script/script_host.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/single_instance.h"
#include "ui/script/recorded_session.h"
#include "ui/script/script_dialog.h"
#include "ui/script/script_text.h"
#include "ui/script/transcript.h"

namespace ui {
namespace script {
namespace {

// Only the first letter decides, and only in lower case: "icon" gives "an icon", "frame" gives "a
// frame". An empty noun takes "a ".
std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(noun);
}

struct BoxButton {
  const char* name;
  int result;
};

// The buttons of a message box style, in order.
std::vector<BoxButton> ButtonsOf(unsigned buttons) {
  // The value must already be masked with mb::kButtonMask, as MessageBox does. Icon or
  // default-button bits left in would match no case and leave only the ok button.
  switch (buttons) {
    case mb::kOkCancel: return {{"ok", kIdOk}, {"cancel", kIdCancel}};
    case mb::kAbortRetryIgnore: return {{"abort", kIdAbort}, {"retry", kIdRetry}, {"ignore", kIdIgnore}};
    case mb::kYesNoCancel: return {{"yes", kIdYes}, {"no", kIdNo}, {"cancel", kIdCancel}};
    case mb::kYesNo: return {{"yes", kIdYes}, {"no", kIdNo}};
    case mb::kRetryCancel: return {{"retry", kIdRetry}, {"cancel", kIdCancel}};
    default: return {{"ok", kIdOk}};
  }
}

// Has the same cases as ButtonsOf and must stay in step with it: a style added only there would
// accept its buttons while the transcript still said buttons=ok.
const char* ButtonsName(unsigned buttons) {
  switch (buttons) {
    case mb::kOkCancel: return "okcancel";
    case mb::kAbortRetryIgnore: return "abortretryignore";
    case mb::kYesNoCancel: return "yesnocancel";
    case mb::kYesNo: return "yesno";
    case mb::kRetryCancel: return "retrycancel";
    default: return "ok";
  }
}

const char* IconName(unsigned icon) {
  switch (icon) {
    case mb::kIconStop: return "stop";
    case mb::kIconQuestion: return "question";
    case mb::kIconExclamation: return "exclamation";
    case mb::kIconInformation: return "information";
    default: return "none";
  }
}

// Takes the whole style and masks it itself, while IconName and ButtonsName expect a masked value.
// The position counts from 1 and is only written to the transcript; it never chooses the answer.
int DefaultButtonPosition(unsigned style) {
  switch (style & mb::kDefMask) {
    case mb::kDefButton2: return 2;
    case mb::kDefButton3: return 3;
    default: return 1;
  }
}

struct KeyName {
  const char* name;
  int virtualKey;
  int character;  // what the key types, 0 for none
};
// Key matches these names without regard to case. The character is compared with accelerators that
// are not virtual keys, so F1, with 0, can match only a virtual-key accelerator.
constexpr KeyName kKeys[] = {
    {"Enter", vk::kReturn, '\r'},
    {"Escape", vk::kEscape, 0x1B},
    {"F1", vk::kF1, 0},
};

class ScriptHost;
using Handler = void (ScriptHost::*)(const ScriptCommand&);

// Run checks argCount before it calls the handler, so a handler may index c.args up to that count
// without a check of its own.
struct CommandInfo {
  const char* name;
  std::size_t argCount;
  const char* usage;
  Handler run;
};

// Control goes from RunModal or RunMessageLoop through Step, Read and Run to a command's handler,
// which acts on the active dialog and so calls the program's procedure. That procedure may call
// RunModal or MessageBox in turn, which read on from the same script; the loops nest on the C++
// stack just as the program's calls do. A handler must therefore expect that dialogs_, loops_,
// quit_ and now_ have changed when a call into the program returns.
class ScriptHost final : public Host, private DialogSite {
 public:
  // StarterFrom and HelperFrom each move a different member out of options, so their order does
  // not matter. Their lambdas capture this and may use lastLine_, which is initialised after
  // session_, so they can be called only once construction is over.
  ScriptHost(ResourceScript resources, std::string scriptText, std::ostream& out,
             ScriptHostOptions options)
      : resources_(std::move(resources)),
        reader_(std::move(scriptText)),
        transcript_(out),
        session_(transcript_, StarterFrom(options), HelperFrom(options)) {}

  const ResourceScript& Resources() const override { return resources_; }

  // Returns -1 for an unknown template, with nothing opened or logged. If OnInit already ends the
  // dialog, the loop reads no command and the result is returned at once.
  int RunModal(std::string_view templateName, DialogProc& proc, Dialog* /*owner*/) override {
    const DialogTemplate* t = resources_.Dialog(templateName);
    if (!t) return -1;
    ScriptDialog& dialog = Open(*t, proc);
    {
      // A modal loop has no accelerators, so while it is innermost Key goes straight to the
      // dialog. The scope closes before FinishModal, so the outer loop is the current one again by
      // then.
      LoopScope loop(*this, nullptr, nullptr);
      // A quit message ends every modal loop; the outer loops see it too.
      while (!dialog.Ended() && !quit_) Step();
    }
    // After a quit the loop stops with the dialog possibly still open; this call ends it, so that
    // Result is final and ActiveDialog no longer finds it.
    dialog.FinishModal();
    return dialog.Result();
  }

  // The host keeps ownership: the pointer stays valid until the host is destroyed, even after the
  // dialog has ended. An unknown template gives null.
  Dialog* CreateModeless(std::string_view templateName, DialogProc& proc) override {
    const DialogTemplate* t = resources_.Dialog(templateName);
    if (!t) return nullptr;
    return &Open(*t, proc);
  }

  int MessageBox(Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned style) override {
    const unsigned buttons = style & mb::kButtonMask;
    // Goes through Read and not Step, since only an answer is acceptable here. On-exec, on-restart
    // and on-help lines before the answer still take effect inside Read.
    const ScriptCommand c = Read("a message box waits for an answer: " + QuoteText(text));
    if (c.name != "answer") {
      Echo(c);
      Fail("a message box waits for an answer: " + QuoteText(text), c.line);
    }
    if (!c.error.empty()) Fail(c.error, c.line);
    if (c.args.size() != 1) Fail("bad arguments: answer BUTTON", c.line);
    for (const BoxButton& b : ButtonsOf(buttons)) {
      if (c.args[0] != b.name) continue;
      // A matched answer is not echoed as a command; the box line carries it after the arrow, so
      // the box and its answer make one transcript entry.
      transcript_.Line(std::string("box owner=") + (owner ? owner->TemplateName() : "none") +
                       " caption=" + QuoteText(caption) + " icon=" + IconName(style & mb::kIconMask) +
                       " buttons=" + ButtonsName(buttons) +
                       " default=" + std::to_string(DefaultButtonPosition(style)) +
                       " text=" + QuoteText(text) + " -> " + b.name);
      return b.result;
    }
    // Fail does not return, which is why no return statement follows for an answer that names none
    // of the box's buttons.
    Fail("the message box has no " + c.args[0] + " button (buttons=" + ButtonsName(buttons) + ")",
         c.line);
  }

  int RunMessageLoop(const std::vector<Accelerator>* accelerators,
                     std::function<void(int command)> onAccelerator) override {
    {
      // The scope stores pointers to the caller's table and to this function's own parameter; both
      // outlive it, and nothing may keep them longer.
      LoopScope loop(*this, accelerators, &onAccelerator);
      while (!quit_) Step();
    }
    // Only here is a quit used up. RunModal leaves it set so that the enclosing loops stop too;
    // without the reset, the next message loop would return before it read a command.
    const int code = *quit_;
    quit_.reset();
    return code;
  }

  // Only records the code: the command being run finishes first, and the loops look at quit_
  // before their next step. A second call before then replaces the code.
  void PostQuit(int exitCode) override { quit_ = exitCode; }

  // What the program gets each time it waits for the user, before the next
  // command: the dialogs waiting to be painted are painted.
  void PaintWaitingDialogs() {
    // The index and the size read afresh on each pass keep this loop valid even if painting leads
    // to a new dialog and dialogs_ grows.
    for (std::size_t i = 0; i < dialogs_.size(); ++i) {
      if (dialogs_[i]->NeedsPaint()) dialogs_[i]->Paint(resources_);
    }
  }

  platform::Session& GetSession() override { return session_; }

  bool ClaimSingleInstance(std::string_view programName) override {
    // Once taken, the lock is kept in the host and later calls succeed without another try,
    // whatever name they pass. After a failure the next call tries again.
    if (!instanceLock_) instanceLock_ = platform::TryLockInstance(programName);
    // Goes to standard error, so the transcript does not show the refusal.
    if (instanceLock_ == nullptr) std::cerr << platform::AnotherCopyText(programName) << std::flush;
    return instanceLock_ != nullptr;
  }

  // Commands.
  void Set(const ScriptCommand& c);
  void Focus(const ScriptCommand& c);
  void Click(const ScriptCommand& c);
  void Select(const ScriptCommand& c);
  void DoubleClick(const ScriptCommand& c);
  void Key(const ScriptCommand& c);
  void MouseDown(const ScriptCommand& c);
  void RightMouseDown(const ScriptCommand& c);
  void Close(const ScriptCommand& c);
  void Timer(const ScriptCommand& c);
  void DumpState(const ScriptCommand& c);
  void OnExec(const ScriptCommand& c);
  void OnRestart(const ScriptCommand& c);
  void OnHelp(const ScriptCommand& c);

 private:
  // Borrowed pointers, both null for a modal loop; Key looks at the innermost entry only.
  struct Loop {
    const std::vector<Accelerator>* accelerators;
    const std::function<void(int)>* onAccelerator;
  };
  // Popping in the destructor keeps loops_ right also when Fail throws ProgramExit through a
  // running loop.
  class LoopScope {
   public:
    LoopScope(ScriptHost& host, const std::vector<Accelerator>* a, const std::function<void(int)>* f)
        : host_(host) {
      host_.loops_.push_back({a, f});
    }
    ~LoopScope() { host_.loops_.pop_back(); }
    // A copy would pop the same entry a second time.
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

   private:
    ScriptHost& host_;
  };

  static const CommandInfo* FindCommand(std::string_view name);

  // Without a starter from the options, a program start that reaches this fallback ends the run as
  // a script error. It uses lastLine_ because no command is at hand in the callback.
  RecordedSession::Starter StarterFrom(ScriptHostOptions& options) {
    if (options.startProgram) return std::move(options.startProgram);
    return [this](std::string_view commandLine, platform::ShowCommand) -> int {
      Fail("a program start with no on-exec answer left: " + QuoteText(commandLine), lastLine_);
    };
  }

  // What the opener has to tell shows as the real session shows it: an
  // ownerless information box captioned with the product name.
  RecordedSession::Helper HelperFrom(ScriptHostOptions& options) {
    return [this, open = std::move(options.showHelp)](std::string_view helpFile, std::string_view keyword) {
      // Checked when help is asked for and not at construction, so a script that never opens help
      // runs without an opener.
      if (!open) Fail("a help request to open, and no way to open help here", lastLine_);
      // The message goes through MessageBox like any other, so each text the opener reports needs
      // an answer line in the script.
      open(helpFile, keyword, [this](const std::string& text) {
        MessageBox(nullptr, text, "Orvalis", mb::kOk | mb::kIconInformation);
      });
    };
  }

  // DialogSite
  void DialogEnded(ScriptDialog& dialog, const std::string& result) override {
    transcript_.Line("dialog " + dialog.TemplateName() + " end " + result);
  }
  int64_t Now() const override { return now_; }
  // Counts up before returning, so the first serial is 1 and no timer gets the 0 that a fresh
  // TimerState holds.
  uint64_t NextSerial() override { return ++serial_; }

  // Never returns: the exception unwinds through the program's own frames up to RunScripted, which
  // makes 125 the exit status. Code that uses a host from MakeScriptHost directly has to catch
  // ProgramExit itself.
  [[noreturn]] void Fail(const std::string& what, int line) {
    transcript_.Line("script error: " + what + " at line " + std::to_string(line));
    transcript_.Seal();
    throw ProgramExit{125};
  }

  ScriptDialog& Open(const DialogTemplate& t, DialogProc& proc) {
    // The dialog is in the list before OnInit runs, so it is already the active one if OnInit
    // shows a message box or opens another dialog. The unique_ptr keeps the reference below valid
    // when such a nested opening makes the vector grow.
    dialogs_.push_back(std::make_unique<ScriptDialog>(t, proc, static_cast<DialogSite&>(*this)));
    ScriptDialog& dialog = *dialogs_.back();
    transcript_.Line("dialog " + t.name + " open");
    proc.OnInit(dialog);
    dialog.FocusFirstTabStop();
    return dialog;
  }

  // The most recently opened dialog that has not ended.
  ScriptDialog* ActiveDialog() {
    // Searching from the back gives the user's view of stacked dialogs: with A, B and C opened in
    // that order and C ended, B is active again.
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
      if (!(*it)->Ended()) return it->get();
    }
    return nullptr;
  }

  ScriptDialog& Active(const ScriptCommand& c) {
    ScriptDialog* d = ActiveDialog();
    if (!d) Fail("no dialog is open for " + c.name, c.line);
    return *d;
  }

  // The next command the program waits for; on-exec, on-restart and on-help take
  // effect as they are read and the host goes on reading.
  ScriptCommand Read(const std::string& waiting) {
    // Done once per wait, before the first command is read; the on- commands handled in the loop
    // below do not cause another painting.
    PaintWaitingDialogs();
    for (;;) {
      std::optional<ScriptCommand> c = reader_.Next();
      if (!c) Fail("script ended while " + waiting, reader_.EndLine());
      // Kept for failures inside session callbacks, which have no command to take a line number
      // from.
      lastLine_ = c->line;
      if (c->name != "on-exec" && c->name != "on-restart" && c->name != "on-help") return std::move(*c);
      Run(*c);
    }
  }

  void Echo(const ScriptCommand& c) {
    // A password never reaches the transcript, not even as typed.
    if (c.name == "set") {
      std::string_view rest = std::string_view(c.asRead).substr(3);
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      const std::string_view idWord = rest.substr(0, rest.find_first_of(" \t"));
      int id = 0;
      const auto [end, ec] = std::from_chars(idWord.data(), idWord.data() + idWord.size(), id);
      const ScriptDialog* d = ActiveDialog();
      const ControlState* target =
          (ec == std::errc() && end == idWord.data() + idWord.size() && d) ? d->Find(id) : nullptr;
      if (target && target->kind == ControlKind::kPassword) {
        // For a password field 1005, the command set 1005 secret is written as "> set 1005
        // (hidden, 6 characters)". The count is left off when the command did not parse or does
        // not have exactly two arguments.
        std::string line = "> set " + std::string(idWord) + " (hidden";
        if (c.error.empty() && c.args.size() == 2)
          line += ", " + std::to_string(CharacterCount(c.args[1])) + " characters";
        transcript_.Line(line + ")");
        return;
      }
    }
    transcript_.Line("> " + c.asRead);
  }

  // The echo comes before the checks, so a rejected command stands in the transcript just above
  // its script error. The checks then go from parse error to unknown name to argument count, and a
  // handler sees only commands that passed all three.
  void Run(const ScriptCommand& c) {
    Echo(c);
    if (!c.error.empty()) Fail(c.error, c.line);
    const CommandInfo* command = FindCommand(c.name);
    if (!command) Fail("unknown command \"" + c.name + "\"", c.line);
    if (c.args.size() != command->argCount) Fail(std::string("bad arguments: ") + command->usage, c.line);
    (this->*command->run)(c);
  }

  // One command of a loop.
  void Step() {
    const ScriptCommand c = Read("the program waits");
    // The command table has no answer entry, so without this line a stray answer would be reported
    // as an unknown command.
    if (c.name == "answer") Fail("answer read while no message box is waiting", c.line);
    Run(c);
  }

  // The whole word must be a decimal int: "-3" is accepted, while "12x", "+3", an empty word and a
  // value too large for an int all end the run.
  int Number(const ScriptCommand& c, std::size_t index) {
    const std::string& word = c.args[index];
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
      Fail("bad arguments: " + QuoteText(word) + " is not a number", c.line);
    return value;
  }

  // The control the user acts on: there, of the wanted kind, visible and enabled.
  ControlState& UserControl(const ScriptCommand& c, ScriptDialog& d, bool (*fits)(const ControlState&),
                            const char* wanted) {
    // The first failed check decides the message: existence, then kind, then visibility, then
    // enabled state. The fits argument is a plain function pointer, so the lambdas passed in
    // cannot capture anything.
    const int id = Number(c, 0);
    ControlState* control = d.Find(id);
    if (!control) Fail("dialog " + d.TemplateName() + " has no control " + std::to_string(id), c.line);
    // The caller's wanted text completes the sentence after ", not ", so it has to bring its own
    // article.
    if (!fits(*control))
      Fail("control " + std::to_string(id) + " is " + WithArticle(KindName(control->kind)) + ", not " + wanted,
           c.line);
    if (!control->visible) Fail("control " + std::to_string(id) + " is hidden", c.line);
    if (!control->enabled) Fail("control " + std::to_string(id) + " is disabled", c.line);
    return *control;
  }

  int Row(const ScriptCommand& c, const ControlState& control) {
    const int row = Number(c, 1);
    const int count = control.RowCount();
    // Rows count from 0, so a list with 3 rows takes 0 to 2 and an empty list takes none.
    if (row < 0 || row >= count)
      Fail("row " + std::to_string(row) + " is out of range: control " + std::to_string(control.Id()) +
               " has " + std::to_string(count) + " rows",
           c.line);
    return row;
  }

  void Mouse(const ScriptCommand& c, MouseButton button) {
    ScriptDialog& d = Active(c);
    // Braces evaluate from left to right, so a bad X is reported before a bad Y. The point goes to
    // the procedure as given, without a check against the client area.
    const Point at{Number(c, 0), Number(c, 1)};
    if (!d.Ended()) d.Proc().OnMouseDown(d, button, at);
  }

  // Declared before dialogs_ and so destroyed after it: the dialogs hold references to the
  // templates looked up here.
  ResourceScript resources_;
  ScriptReader reader_;
  Transcript transcript_;
  RecordedSession session_;
  std::vector<std::unique_ptr<ScriptDialog>> dialogs_;  // in opening order, kept for the whole run
  std::vector<Loop> loops_;
  // Empty while no quit is pending, which keeps an exit code of 0 apart from no quit at all.
  std::optional<int> quit_;
  std::unique_ptr<platform::InstanceLock> instanceLock_;
  int64_t now_ = 0;  // milliseconds of script time
  uint64_t serial_ = 0;
  int lastLine_ = 0;
};

// Names match exactly, case included, unlike the key names. A new command needs a row here with
// the true number of arguments its handler reads; null makes Run report an unknown command.
const CommandInfo* ScriptHost::FindCommand(std::string_view name) {
  static const CommandInfo kCommands[] = {
      {"set", 2, "set ID TEXT", &ScriptHost::Set},
      {"focus", 1, "focus ID", &ScriptHost::Focus},
      {"click", 1, "click ID", &ScriptHost::Click},
      {"select", 2, "select ID ROW", &ScriptHost::Select},
      {"dblclick", 2, "dblclick ID ROW", &ScriptHost::DoubleClick},
      {"key", 1, "key NAME", &ScriptHost::Key},
      {"mousedown", 2, "mousedown X Y", &ScriptHost::MouseDown},
      {"rmousedown", 2, "rmousedown X Y", &ScriptHost::RightMouseDown},
      {"close", 0, "close", &ScriptHost::Close},
      {"timer", 0, "timer", &ScriptHost::Timer},
      {"dump", 0, "dump", &ScriptHost::DumpState},
      {"on-exec", 1, "on-exec RESULT", &ScriptHost::OnExec},
      {"on-restart", 1, "on-restart accept|refuse", &ScriptHost::OnRestart},
      {"on-help", 1, "on-help open|record", &ScriptHost::OnHelp},
  };
  for (const auto& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

void ScriptHost::Set(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  ControlState& control = UserControl(
      c, d,
      [](const ControlState& s) {
        return s.IsEditField() || (s.kind == ControlKind::kComboBox && !s.IsDropDownList());
      },
      "an edit field or a combo box with an edit part");
  // Comes after the checks in UserControl, so a hidden or disabled field is reported as that
  // before its read-only state is looked at.
  if (control.ReadOnly()) Fail("control " + std::to_string(control.Id()) + " is read-only", c.line);
  d.UserType(control, c.args[1]);
}

void ScriptHost::Focus(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  ControlState& control = UserControl(
      c, d,
      [](const ControlState& s) {
        // Leaves out static texts, group boxes, frames and icons.
        return s.kind == ControlKind::kButton || s.kind == ControlKind::kDefButton || s.IsEditField() ||
               s.IsList();
      },
      "a control that takes the focus");
  d.MoveFocus(&control);
}

void ScriptHost::Click(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  ControlState& control = UserControl(
      c, d, [](const ControlState& s) { return s.kind == ControlKind::kButton || s.kind == ControlKind::kDefButton; },
      "a push button");
  d.Notify(control.Id(), notify::kBnClicked);
}

void ScriptHost::Select(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  ControlState& control =
      UserControl(c, d, [](const ControlState& s) { return s.IsList(); }, "a list box or combo box");
  // The row is checked before UserSelect is entered, so a row out of range changes no selection
  // and sends no notification.
  d.UserSelect(control, Row(c, control));
}

void ScriptHost::DoubleClick(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  ControlState& control = UserControl(
      c, d, [](const ControlState& s) { return s.kind == ControlKind::kListBox || s.IsSimpleCombo(); },
      "a list box");
  // The first click of the pair selects the row and may already run the program's code. If that
  // ends the dialog, Notify drops the double-click that follows; control stays valid because ended
  // dialogs are kept in dialogs_.
  d.UserSelect(control, Row(c, control));
  if (control.kind == ControlKind::kComboBox) {
    d.Notify(control.Id(), notify::kCbnDblClk);
  } else if (control.tmpl->style & style::kLbsNotify) {
    d.Notify(control.Id(), notify::kLbnDblClk);
  }
}

void ScriptHost::Key(const ScriptCommand& c) {
  const KeyName* key = nullptr;
  for (const auto& k : kKeys) {
    if (platform::ascii::EqualNoCase(c.args[0], k.name)) key = &k;
  }
  if (!key) Fail("bad arguments: key Enter, key Escape or key F1", c.line);

  // The program's accelerator table comes first (only the message loop has one).
  const Loop& loop = loops_.back();
  if (loop.accelerators && loop.onAccelerator) {
    for (const Accelerator& a : *loop.accelerators) {
      // The script's keys carry no modifiers, so a virtual-key accelerator for F1 fires on key F1
      // but one for Shift+F1 does not. For a character accelerator only the Alt flag rules out a
      // match.
      const bool hit = a.virtKey ? (a.key == key->virtualKey && !a.shift && !a.control && !a.alt)
                                 : (key->character != 0 && a.key == key->character && !a.alt);
      if (hit) {
        (*loop.onAccelerator)(a.command);
        // The first match uses up the key, and it works with no dialog open. The command may have
        // run a modal dialog, whose entry can make loops_ reallocate, so the loop reference must
        // not be used after the call.
        return;
      }
    }
  }

  ScriptDialog& d = Active(c);
  switch (key->virtualKey) {
    case vk::kReturn: {
      // The default push button: the one shown with the default frame, else
      // the first in the template.
      const ControlState* def = nullptr;
      // A visible default button wins at once; a hidden one is kept only as a fallback. With
      // hidden A before visible B the result is B; with A and C both hidden it is A.
      for (const ControlState& s : d.Controls()) {
        if (s.kind == ControlKind::kDefButton && (s.visible || !def)) {
          def = &s;
          if (s.visible) break;
        }
      }
      // Without any default button Enter still sends the OK command, whether or not the dialog has
      // such a control. A disabled default button swallows the key.
      if (!def) {
        d.Notify(kIdOk, notify::kBnClicked);
      } else if (def->enabled) {
        d.Notify(def->Id(), notify::kBnClicked);
      }
      break;
    }
    case vk::kEscape:
      // Sent without looking for a Cancel control, so the procedure has to cope with the command
      // in dialogs that have none.
      d.Notify(kIdCancel, notify::kBnClicked);
      break;
    default:
      if (!d.Ended()) d.Proc().OnKey(d, key->virtualKey);
      break;
  }
}

void ScriptHost::MouseDown(const ScriptCommand& c) { Mouse(c, MouseButton::kLeft); }
void ScriptHost::RightMouseDown(const ScriptCommand& c) { Mouse(c, MouseButton::kRight); }

void ScriptHost::Close(const ScriptCommand& c) {
  ScriptDialog& d = Active(c);
  // Without a system menu there is nothing for the user to close, so this ends the run and OnClose
  // is never asked.
  if (!(d.Template().style & style::kSysMenu))
    Fail("dialog " + d.TemplateName() + " has no system menu to close it", c.line);
  // Close not handled becomes Cancel, as in every dialog.
  if (!d.Proc().OnClose(d)) d.Notify(kIdCancel, notify::kBnClicked);
}

void ScriptHost::Timer(const ScriptCommand&) {
  struct Due {
    int64_t due;
    uint64_t serial;
    ScriptDialog* dialog;
    int timerId;
  };
  // A snapshot taken before anything fires: each timer running now gets at most one turn, and
  // timers set by the procedures meanwhile wait for the next timer command. It also keeps dialogs_
  // and the timer maps from changing while they are walked.
  std::vector<Due> running;
  for (const auto& d : dialogs_) {
    if (d->Ended()) continue;
    for (const auto& [id, t] : d->Timers()) running.push_back({t.due, t.serial, d.get(), id});
  }
  // Earliest due first, across all open dialogs; at equal times the lower serial, the one handed
  // out first, goes first.
  std::sort(running.begin(), running.end(),
            [](const Due& a, const Due& b) { return std::tie(a.due, a.serial) < std::tie(b.due, b.serial); });
  for (const Due& t : running) {
    // Script time never runs backwards: with now_ at 500, timers due at 300 and 700 fire at 500
    // and 700.
    now_ = std::max(now_, t.due);
    // The serial makes the dialog skip a timer that an earlier one in this round killed or set
    // again. The dialog pointer holds even if its dialog has ended meanwhile.
    t.dialog->FireTimer(t.timerId, t.serial);
  }
}

void ScriptHost::DumpState(const ScriptCommand& c) {
  for (const std::string& line : Active(c).Dump()) transcript_.Line(line);
}

void ScriptHost::OnExec(const ScriptCommand& c) { session_.AnswerNextStart(Number(c, 0)); }

void ScriptHost::OnHelp(const ScriptCommand& c) {
  if (c.args[0] == "open") {
    session_.OpenNextHelp(true);
  } else if (c.args[0] == "record") {
    session_.OpenNextHelp(false);
  } else {
    Fail("bad arguments: on-help open|record", c.line);
  }
}

void ScriptHost::OnRestart(const ScriptCommand& c) {
  if (c.args[0] == "accept") {
    session_.AnswerNextRestart(true);
  } else if (c.args[0] == "refuse") {
    session_.AnswerNextRestart(false);
  } else {
    Fail("bad arguments: on-restart accept|refuse", c.line);
  }
}

}  // namespace
}  // namespace script

// The host must come from MakeScriptHost; for another kind of Host the cast throws std::bad_cast.
void PaintWaitingDialogs(Host& scriptHost) { dynamic_cast<script::ScriptHost&>(scriptHost).PaintWaitingDialogs(); }

std::unique_ptr<Host> MakeScriptHost(ResourceScript resources, std::string scriptText,
                                     std::ostream& transcript, ScriptHostOptions options) {
  return std::make_unique<script::ScriptHost>(std::move(resources), std::move(scriptText), transcript,
                                              std::move(options));
}

// With empty options, a start that reaches the fallback starter, or a help request that is to be
// opened, ends the run as a script error.
std::unique_ptr<Host> MakeScriptHost(ResourceScript resources, std::string scriptText,
                                     std::ostream& transcript) {
  return MakeScriptHost(std::move(resources), std::move(scriptText), transcript, ScriptHostOptions{});
}

int RunScripted(ResourceScript resources, std::string scriptText, std::ostream& transcript,
                const std::function<int(Host&)>& programMain, ScriptHostOptions options) {
  int status = 0;
  {
    // The inner block destroys the host before the exit line is written, so that line comes after
    // anything the host's teardown still writes.
    const auto host = MakeScriptHost(std::move(resources), std::move(scriptText), transcript, std::move(options));
    try {
      status = programMain(*host);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
  }
  // Keeps the low eight bits, as a POSIX exit status does: 256 becomes 0 and -1 becomes 255.
  status &= 0xFF;
  transcript << "exit " << status << '\n';
  transcript.flush();
  return status;
}

}  // namespace ui
