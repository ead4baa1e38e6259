// The script host driving a small test program: each command, each script
// error and the session services, compared with the whole transcript and
// with what reached the program's procedures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/test_program.h"

namespace ui_test {
namespace {

// The dialog opens before the first script command is read, so this line heads the transcript even
// when the script is empty.
constexpr const char* kOpen = "dialog TESTDLG open\n";
// The usual end of a run: button 2 destroys the main dialog and the program exits with 7. A case
// that appends this needs "click 2" as the last command read, and its log then closes with
// "command 2 0" and "destroy TESTDLG".
constexpr const char* kEndByCancel = "> click 2\ndialog TESTDLG end destroyed\nexit 7\n";

// The transcript with the control lines of `dump` dropped, except those of
// the ids kept, so that a case shows only the controls it is about.
std::string KeepControlLines(const std::string& transcript, const std::vector<int>& keep) {
  std::istringstream in(transcript);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // Two leading spaces mark a control line of a dump; other lines pass through untouched. With
    // keep {101}, "  101 edit ..." stays and "  102 password ..." is dropped, while "state TESTDLG
    // ..." remains.
    if (line.rfind("  ", 0) == 0) {
      // std::stoi takes the sign and digits and stops at the space, so "-1 static ..." gives -1.
      // It throws when no number follows the two spaces, so an indented line of another form would
      // fail the test instead of being dropped.
      const int id = std::stoi(line.substr(2));
      bool kept = false;
      for (int k : keep) kept = kept || k == id;
      if (!kept) continue;
    }
    // std::getline removes the line end, so it is put back here to keep the result comparable with
    // the expected text.
    out += line + "\n";
  }
  return out;
}

// One table row for RunCase: setup alters the program, script is fed to it, and transcript and log
// are what must come out. The last two fields have defaults, so rows that need neither stop after
// log.
struct HostCase {
  const char* name;
  std::function<void(TestProgram&)> setup;
  std::string script;
  std::string transcript;
  std::vector<std::string> log;  // after "init TESTDLG" and the first focus
  // Controls whose dump lines stay in the compared transcript. When this is empty, a dump in the
  // script leaves only its state line.
  std::vector<int> dumpIds = {};
  // Passed on as options.startProgram. When it is null, a program start needs an on-exec answer
  // from the script, or the run ends with a script error.
  std::function<int(std::string_view, platform::ShowCommand)> realStart = nullptr;
};

// The setup of cases that use the test program unchanged. RunCase calls setup without checking it,
// and calling an empty std::function throws, so a row has to name something.
void Nothing(TestProgram&) {}

// Makes a new TestProgram for each case, so handlers and log entries cannot leak from one to the
// next. Setup has to come before Run, because the onInit handlers it installs are called while the
// dialog opens. Transcript and log are compared whole, so one message too many fails a case just
// as a missing one does.
void RunCase(const HostCase& c) {
  TestProgram program;
  c.setup(program);
  ui::ScriptHostOptions options;
  options.startProgram = c.realStart;
  const std::string transcript = program.Run(c.script, options);
  EXPECT_EQ(KeepControlLines(transcript, c.dumpIds), c.transcript);
  // These two entries come before any script command takes effect: the dialog's init, then edit
  // field 101 taking the first focus with code 256. Adding them here lets the tables list only
  // what the script causes.
  std::vector<std::string> log = {"init TESTDLG", "command 101 256"};
  log.insert(log.end(), c.log.begin(), c.log.end());
  EXPECT_EQ(program.log, log);
}

class ScriptHostCommands : public ::testing::TestWithParam<HostCase> {};
TEST_P(ScriptHostCommands, TranscriptAndMessages) { RunCase(GetParam()); }

// Returning std::string is what lets the tables continue with + kEndByCancel; two plain character
// pointers cannot be added.
std::string Open(const std::string& rest) { return kOpen + rest; }

// The second number of a log entry is the notification code. An edit field sends 768 when set and
// 256 or 512 when it gains or loses the focus; a combo box sends 5 when set, 1 on a selection, 3
// and 4 for the focus; a list box sends 1 on a selection, 2 on a double-click and 4 when it gains
// the focus; a clicked button sends 0. One script command can cause several: "dblclick 106 1"
// selects the row first and so logs 1, then 2.
const HostCase kCommandCases[] = {
    {"SetEdit", Nothing, "set 101 \"Ann Lee\"\ndump\nclick 2\n",
     Open("> set 101 \"Ann Lee\"\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n"
          "  101 edit text=\"Ann Lee\"\n") + kEndByCancel,
     {"command 101 768", "command 2 0", "destroy TESTDLG"}, {101}},
    {"SetPasswordNeverShowsIt", Nothing, "set 102 \"s3 cret\"\ndump\nclick 2\n",
     Open("> set 102 (hidden, 7 characters)\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n"
          "  102 password text=(hidden, 7 characters)\n") + kEndByCancel,
     {"command 102 768", "command 2 0", "destroy TESTDLG"}, {102}},
    {"SetComboEditPartClearsSelection", Nothing, "select 104 1\nset 104 pink\ndump\nclick 2\n",
     Open("> select 104 1\n> set 104 pink\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n"
          "  104 combobox text=\"pink\" sel=-1 items=\"red\",\"green\",\"blue\"\n") + kEndByCancel,
     {"command 104 1", "command 104 5", "command 2 0", "destroy TESTDLG"}, {104}},
    // A single-line field takes the first line of what is typed or pasted.
    {"SetKeepsTheFirstLine", Nothing, "set 101 \"example.com\\nnameserver 6.6.6.6\"\nset 104 \"pink\\r\\nred\"\ndump\nclick 2\n",
     Open("> set 101 \"example.com\\nnameserver 6.6.6.6\"\n> set 104 \"pink\\r\\nred\"\n> dump\n"
          "state TESTDLG caption=\"Test dialog\" focus=101\n"
          "  101 edit text=\"example.com\"\n"
          "  104 combobox text=\"pink\" sel=-1 items=\"red\",\"green\",\"blue\"\n") + kEndByCancel,
     {"command 101 768", "command 104 5", "command 2 0", "destroy TESTDLG"}, {101, 104}},
    {"FocusNotifiesByClass", Nothing, "focus 104\nfocus 110\nfocus 106\ndump\nclick 2\n",
     Open("> focus 104\n> focus 110\n> focus 106\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=106\n") +
         kEndByCancel,
     {"command 101 512", "command 104 3", "command 104 4", "command 106 4", "command 2 0", "destroy TESTDLG"}},
    {"DumpShowsTheCaptionSetLast",
     [](TestProgram& p) {
       // Changes the caption between the two dumps. The quotes in it also show the escaping: the
       // second state line has a backslash before each of them, which the C++ literal of the
       // expected text must escape once more.
       p.onCommand[110] = [](ui::Host&, ui::Dialog& d) { d.SetCaption("Now \"renamed\""); };
     },
     "dump\nclick 110\ndump\nclick 2\n",
     Open("> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n> click 110\n> dump\n"
          "state TESTDLG caption=\"Now \\\"renamed\\\"\" focus=101\n") + kEndByCancel,
     {"command 110 0", "command 2 0", "destroy TESTDLG"}},
    {"FocusOnFocusedControlDoesNothing", Nothing, "focus 101\nclick 2\n", Open("> focus 101\n") + kEndByCancel,
     {"command 2 0", "destroy TESTDLG"}},
    {"ClickAndAnswer", Nothing, "click 111\nanswer no\nclick 2\n",
     Open("> click 111\nbox owner=TESTDLG caption=\"Test\" icon=question buttons=yesnocancel default=2 "
          "text=\"Save changes?\" -> no\n") + kEndByCancel,
     {"command 111 0", "box -> 7", "command 2 0", "destroy TESTDLG"}},
    {"OnExecBeforeAnAnswer", Nothing, "click 111\non-exec 5\nanswer yes\nclick 2\n",
     Open("> click 111\n> on-exec 5\nbox owner=TESTDLG caption=\"Test\" icon=question buttons=yesnocancel "
          "default=2 text=\"Save changes?\" -> yes\n") + kEndByCancel,
     {"command 111 0", "box -> 6", "command 2 0", "destroy TESTDLG"}},
    {"SelectInListBoxes", Nothing, "select 106 2\nselect 107 0\ndump\nclick 2\n",
     Open("> select 106 2\n> select 107 0\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n"
          "  106 listbox text=\"\" sel=2 items=\"A\",\"b\",\"c\"\n"
          "  107 listbox text=\"\" sel=0 items=\"one\",\"two\"\n") + kEndByCancel,
     // 107 has no LBS_NOTIFY: it tells nothing of a selection.
     {"command 106 1", "command 2 0", "destroy TESTDLG"}, {106, 107}},
    {"SelectInDropDownList", Nothing, "select 105 0\ndump\nclick 2\n",
     Open("> select 105 0\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=101\n"
          "  105 combobox text=\"Apple\" sel=0 items=\"Apple\",\"fig\",\"pear\"\n") + kEndByCancel,
     {"command 105 1", "command 2 0", "destroy TESTDLG"}, {105}},
    {"DoubleClick", Nothing, "dblclick 106 1\ndblclick 107 1\nclick 2\n",
     Open("> dblclick 106 1\n> dblclick 107 1\n") + kEndByCancel,
     {"command 106 1", "command 106 2", "command 2 0", "destroy TESTDLG"}},
    {"EnterPressesTheDefaultButton", Nothing, "key Enter\nanswer cancel\nclick 2\n",
     Open("> key Enter\nbox owner=TESTDLG caption=\"Test\" icon=question buttons=yesnocancel default=2 "
          "text=\"Save changes?\" -> cancel\n") + kEndByCancel,
     {"command 111 0", "box -> 2", "command 2 0", "destroy TESTDLG"}},
    {"EnterWithDisabledDefaultButtonDoesNothing",
     [](TestProgram& p) { p.onInit = [](ui::Host&, ui::Dialog& d) { d.Enable(IDC_SAVE, false); }; },
     "key Enter\nclick 2\n", Open("> key Enter\n") + kEndByCancel, {"command 2 0", "destroy TESTDLG"}},
    {"EscapeSendsCancel", Nothing, "key Escape\n", Open("> key Escape\ndialog TESTDLG end destroyed\nexit 7\n"),
     {"command 2 0", "destroy TESTDLG"}},
    {"AcceleratorFirst", Nothing, "key F1\nclick 2\n", Open("> key F1\n") + kEndByCancel,
     {"accel 900", "command 2 0", "destroy TESTDLG"}},
    {"ModalLoopHasNoAccelerators", Nothing, "click 110\nkey F1\nkey Escape\nclick 2\n",
     Open("> click 110\ndialog MODAL open\n> key F1\n> key Escape\ndialog MODAL end 6\n") + kEndByCancel,
     {"command 110 0", "init MODAL", "modal command 201 256", "key 112 in MODAL", "modal command 2 0",
      "destroy MODAL", "modal -> 6", "command 2 0", "destroy TESTDLG"}},
    {"MouseDownAndTheControlUnderIt", Nothing, "mousedown 10 140\nrmousedown 160 40\nmousedown 199 149\nclick 2\n",
     Open("> mousedown 10 140\n> rmousedown 160 40\n> mousedown 199 149\n") + kEndByCancel,
     {"left 10,140 on 120", "right 160,40 on 112", "left 199,149 on 0", "command 2 0", "destroy TESTDLG"}},
    {"CloseBecomesCancel", Nothing, "close\n", Open("> close\ndialog TESTDLG end destroyed\nexit 7\n"),
     {"close", "command 2 0", "destroy TESTDLG"}},
    {"CloseHandled", [](TestProgram& p) { p.closeHandled = true; }, "close\nclick 2\n",
     Open("> close\n") + kEndByCancel, {"close", "command 2 0", "destroy TESTDLG"}},
    {"TimersFireEarliestFirstAndRepeat",
     [](TestProgram& p) {
       // One "timer" command fires each running timer once, the earliest due first: 2 at 100 comes
       // before 1 at 500, although 1 was set first. Timer 2 does not fire five times for each turn
       // of timer 1. Both stay set, so the second command gives the same pair again.
       p.onInit = [](ui::Host&, ui::Dialog& d) {
         d.SetTimer(1, 500);
         d.SetTimer(2, 100);
       };
     },
     "timer\ntimer\nclick 2\n", Open("> timer\n> timer\n") + kEndByCancel,
     {"timer 2", "timer 1", "timer 2", "timer 1", "command 2 0", "destroy TESTDLG"}},
    {"TimerKilledBeforeItsTurn",
     [](TestProgram& p) {
       p.onInit = [](ui::Host&, ui::Dialog& d) {
         d.SetTimer(1, 500);
         d.SetTimer(2, 100);
       };
       // Timer 2 is due first, and its handler kills timer 1 while that one still waits for its
       // turn in the same round. A round therefore has to leave out a timer killed since it began:
       // the two "timer" commands log "timer 2" twice and never "timer 1".
       p.onTimer = [](ui::Host&, ui::Dialog& d) { d.KillTimer(1); };
     },
     "timer\ntimer\nclick 2\n", Open("> timer\n> timer\n") + kEndByCancel,
     {"timer 2", "timer 2", "command 2 0", "destroy TESTDLG"}},
    {"ModalDialog", Nothing, "click 110\ndump\nset 201 x\nkey Enter\nclick 2\n",
     Open("> click 110\ndialog MODAL open\n> dump\nstate MODAL caption=\"Modal\" focus=201\n"
          "  201 edit text=\"initial\"\n> set 201 x\n> key Enter\ndialog MODAL end 5\n") + kEndByCancel,
     {"command 110 0", "init MODAL", "modal command 201 256", "modal command 201 768", "modal command 1 0",
      "destroy MODAL", "modal -> 5", "command 2 0", "destroy TESTDLG"},
     {201}},
    {"OwnerlessBoxInModal",
     [](TestProgram& p) {
       // The box has no owner, yet it holds up the script like any other, so the next line must be
       // its answer. That line is not echoed with "> "; it appears as "-> ok" at the end of the
       // box line. MessageBox then returns kIdOk, the modal dialog ends with 6, and the last
       // "click 2" reaches the main dialog.
       p.onModalCommand[ui::kIdCancel] = [](ui::Host& host, ui::Dialog& d) {
         if (host.MessageBox(nullptr, "Really?", "Modal", ui::mb::kOkCancel | ui::mb::kIconExclamation) == ui::kIdOk)
           d.End(6);
       };
     },
     "click 110\nclick 2\nanswer ok\nclick 2\n",
     Open("> click 110\ndialog MODAL open\n> click 2\nbox owner=none caption=\"Modal\" icon=exclamation "
          "buttons=okcancel default=1 text=\"Really?\" -> ok\ndialog MODAL end 6\n") + kEndByCancel,
     {"command 110 0", "init MODAL", "modal command 201 256", "modal command 2 0", "destroy MODAL", "modal -> 6",
      "command 2 0", "destroy TESTDLG"}},
    {"LastQuitCodeWins", Nothing, "click 1\n", Open("> click 1\nexit 4\n"), {"command 1 0"}},
    {"CommandsAfterTheEndAreNotRead", Nothing, "click 1\nclick 2\n", Open("> click 1\nexit 4\n"), {"command 1 0"}},
    {"QuitEndsModalLoops",
     [](TestProgram& p) { p.onModalCommand[ui::kIdOk] = [](ui::Host& host, ui::Dialog&) { host.PostQuit(9); }; },
     "click 110\nclick 1\n", Open("> click 110\ndialog MODAL open\n> click 1\ndialog MODAL end 0\nexit 9\n"),
     {"command 110 0", "init MODAL", "modal command 201 256", "modal command 1 0", "destroy MODAL", "modal -> 0"}},
    {"EndedDialogGetsNoMore",
     [](TestProgram& p) { p.onCommand[IDC_SORTED_LIST] = [](ui::Host&, ui::Dialog& d) { d.Destroy(); }; },
     "dblclick 106 0\n", Open("> dblclick 106 0\ndialog TESTDLG end destroyed\nexit 7\n"),
     {"command 106 1", "destroy TESTDLG"}},
    {"HidingTheFocusedControlTakesTheFocus",
     [](TestProgram& p) {
       // The click is logged before this handler runs, and it does not move the focus by itself.
       // SetFocus then takes it from edit field 101 (512) to combo box 104 (3), and hiding the
       // combo box takes it away again (4). No other control receives it, so the dump says
       // focus=none.
       p.onCommand[IDC_OPEN] = [](ui::Host&, ui::Dialog& d) {
         d.SetFocus(IDC_COMBO);
         d.Show(IDC_COMBO, false);
       };
     },
     "click 110\ndump\nclick 2\n",
     Open("> click 110\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=none\n  104 combobox hidden text=\"\" "
          "sel=-1 items=\"red\",\"green\",\"blue\"\n") + kEndByCancel,
     {"command 110 0", "command 101 512", "command 104 3", "command 104 4", "command 2 0", "destroy TESTDLG"},
     {104}},
    {"DisablingTheFocusedControlTakesTheFocus",
     [](TestProgram& p) { p.onCommand[IDC_OPEN] = [](ui::Host&, ui::Dialog& d) { d.Enable(IDC_NAME, false); }; },
     "click 110\ndump\nclick 2\n",
     Open("> click 110\n> dump\nstate TESTDLG caption=\"Test dialog\" focus=none\n  101 edit disabled text=\"\"\n") +
         kEndByCancel,
     {"command 110 0", "command 101 512", "command 2 0", "destroy TESTDLG"}, {101}},
};

// Namespace-scope objects of one source file are initialised in the order they are defined, and
// ValuesIn copies the rows at this point, so the table must stay above this line. The row names
// become test names: googletest wants them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ScriptHostCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Session requests: the program's OK button makes one.
HostCase SessionCase(const char* name, std::function<void(ui::Host&)> request, std::string script,
                     std::string transcript, std::vector<std::string> log,
                     std::function<int(std::string_view, platform::ShowCommand)> realStart = nullptr) {
  HostCase c;
  c.name = name;
  // Both lambdas capture request by value because they run long after SessionCase has returned and
  // its parameter is gone.
  c.setup = [request](TestProgram& p) {
    // Takes the place of the program's usual answer to button 1, which is to quit with 4. The
    // request is made again on each "click 1", so a script can send it twice and get a different
    // answer each time.
    p.onCommand[ui::kIdOk] = [request](ui::Host& host, ui::Dialog&) { request(host); };
  };
  c.script = std::move(script);
  c.transcript = std::move(transcript);
  c.log = std::move(log);
  c.realStart = std::move(realStart);
  return c;
}

class ScriptHostSession : public ::testing::TestWithParam<HostCase> {};
TEST_P(ScriptHostSession, TranscriptAndMessages) { RunCase(GetParam()); }

// Answers are queued ahead of the requests that use them, and the oldest goes first: "refuse" then
// "accept" turns down the first restart and grants the second. When the queue is empty the two
// kinds differ. A restart counts as accepted, while a program start goes to realStart or, if there
// is none, ends the run with status 125.
std::vector<HostCase> SessionCases() {
  // The transcript quotes the command line and doubles its backslashes, so each single one in the
  // real path is written as four in the C++ literals of the expected text.
  auto start = [](ui::Host& host) {
    host.GetSession().StartProgram("c:\\orv\\inst95.exe", platform::ShowCommand::kMinimizedNoActivate);
  };
  // Shows up as code=66 in the transcript. A refusal lets the program carry on, so the second
  // click can ask again. Acceptance ends the run with exit 0, and no "destroy TESTDLG" is logged.
  auto restart = [](ui::Host& host) { host.GetSession().ExitWindows(platform::kEwRestartWindows); };
  return {
      SessionCase("ExecAnswered", start, "on-exec 33\nclick 1\nclick 2\n",
                  Open("> on-exec 33\n> click 1\nexec \"c:\\\\orv\\\\inst95.exe\" show=minimized-noactivate -> 33\n") +
                      kEndByCancel,
                  {"command 1 0", "command 2 0", "destroy TESTDLG"}),
      SessionCase("ExecForReal", start, "click 1\nclick 2\n",
                  Open("> click 1\nexec \"c:\\\\orv\\\\inst95.exe\" show=minimized-noactivate -> 42\n") + kEndByCancel,
                  {"command 1 0", "command 2 0", "destroy TESTDLG"},
                  [](std::string_view commandLine, platform::ShowCommand show) {
                    // Returns 42 only when both arguments match, otherwise 0. The "-> 42" in the
                    // transcript thus proves that command line and show mode arrived unchanged,
                    // and that the starter's result is what gets written.
                    return commandLine == "c:\\orv\\inst95.exe" && show == platform::ShowCommand::kMinimizedNoActivate ? 42
                                                                                                                 : 0;
                  }),
      SessionCase("ExecWithoutAnswerOrStarter", start, "click 1\nclick 2\n",
                  Open("> click 1\nscript error: a program start with no on-exec answer left: "
                       "\"c:\\\\orv\\\\inst95.exe\" at line 1\nexit 125\n"),
                  {"command 1 0"}),
      SessionCase("ExecNormal",
                  [](ui::Host& host) { host.GetSession().StartProgram("notepad \"a b\"", platform::ShowCommand::kNormal); },
                  "on-exec 2\nclick 1\nclick 2\n",
                  Open("> on-exec 2\n> click 1\nexec \"notepad \\\"a b\\\"\" show=normal -> 2\n") + kEndByCancel,
                  {"command 1 0", "command 2 0", "destroy TESTDLG"}),
      SessionCase("RestartRefusedThenAccepted", restart, "on-restart refuse\non-restart accept\nclick 1\nclick 1\n",
                  Open("> on-restart refuse\n> on-restart accept\n> click 1\nrestart code=66 -> refused\n> click 1\n"
                       "restart code=66 -> accepted\nexit 0\n"),
                  {"command 1 0", "command 1 0"}),
      SessionCase("RestartAcceptedWhenNoAnswerIsLeft",
                  [](ui::Host& host) { host.GetSession().ExitWindows(platform::kEwRebootSystem); }, "click 1\n",
                  Open("> click 1\nrestart code=67 -> accepted\nexit 0\n"), {"command 1 0"}),
      SessionCase("RestartAndRun",
                  [](ui::Host& host) { host.GetSession().ExitWindowsExec("c:\\temp\\boot.com"); },
                  "on-restart accept\nclick 1\n",
                  Open("> on-restart accept\n> click 1\nrestart exec=\"c:\\\\temp\\\\boot.com\" -> accepted\nexit 0\n"),
                  {"command 1 0"}),
      SessionCase("Help", [](ui::Host& host) { host.GetSession().ShowHelp("stackconf.hlp", "Host Table"); },
                  "click 1\nclick 2\n",
                  Open("> click 1\nhelp file=\"stackconf.hlp\" key=\"Host Table\"\n") + kEndByCancel,
                  {"command 1 0", "command 2 0", "destroy TESTDLG"}),
  };
}

// SessionCases() returns a temporary vector; this works because ValuesIn copies the cases out of
// it.
INSTANTIATE_TEST_SUITE_P(Session, ScriptHostSession, ::testing::ValuesIn(SessionCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// The session tables compare what the host writes; this test checks what the calls hand back to
// the program, by logging the results from inside the handler.
TEST(ScriptHostSessionResults, RefusedRestartReturnsFalseAndStartReturnsTheAnswer) {
  TestProgram program;
  program.onCommand[ui::kIdOk] = [&program](ui::Host& host, ui::Dialog&) {
    // std::to_string makes a number of the result, so false is logged as "0". The refused call
    // returns to the handler, which is why the program start below still takes place.
    program.log.push_back("restart " + std::to_string(host.GetSession().ExitWindows(66)));
    program.log.push_back("start " + std::to_string(host.GetSession().StartProgram("x", platform::ShowCommand::kNormal)));
  };
  // The two answers are of different kinds and do not get in each other's way: the restart takes
  // "refuse" and the start takes 31.
  program.Run("on-restart refuse\non-exec 31\nclick 1\nclick 2\n");
  // Entries 0 to 2 are the dialog's init, the first focus and "command 1 0", so what the handler
  // adds begins at 3.
  EXPECT_EQ(program.log[3], "restart 0");
  EXPECT_EQ(program.log[4], "start 31");
}

// on-help open lets one request through to the real help, whose messages
// are boxes to answer; on-help record and no line left only record it.
TEST(ScriptHostSessionResults, OnHelpOpensTheRequestsItAnswers) {
  TestProgram program;
  program.onCommand[ui::kIdOk] = [](ui::Host& host, ui::Dialog&) {
    host.GetSession().ShowHelp("stackconf.hlp", "Host Table");
  };
  // Collects the requests that reach the real opener. The three clicks meet "record", "open" and
  // an empty queue in turn, so just one entry is expected.
  std::vector<std::string> opened;
  ui::ScriptHostOptions options;
  options.showHelp = [&opened](std::string_view file, std::string_view key,
                               const std::function<void(const std::string&)>& tell) {
    // Both arguments are views that own no text, so they are copied into strings before being kept
    // beyond this call.
    opened.push_back(std::string(file) + " " + std::string(key));
    // The message becomes a box without an owner, which uses up the script's "answer ok". Without
    // that line the following "click 1" would meet a waiting box and end the run with a script
    // error.
    tell("no viewer");
  };
  const std::string transcript =
      program.Run("on-help record\non-help open\nclick 1\nclick 1\nanswer ok\nclick 1\nclick 2\n", options);
  EXPECT_EQ(opened, std::vector<std::string>{"stackconf.hlp Host Table"});
  const std::string help = "help file=\"stackconf.hlp\" key=\"Host Table\"\n";
  // The help line is written for each of the three requests, whether it is opened or only
  // recorded. The box stands directly under the second one, the request that was let through.
  EXPECT_EQ(transcript, Open("> on-help record\n> on-help open\n> click 1\n" + help + "> click 1\n" + help +
                             "box owner=none caption=\"Orvalis\" icon=information buttons=ok default=1 "
                             "text=\"no viewer\" -> ok\n> click 1\n" + help) +
                            kEndByCancel);
}

TEST(ScriptHostSessionResults, OnHelpOpenWithoutAnOpenerIsAScriptError) {
  TestProgram program;
  // Run gets no options here, so showHelp is not set. The script line "on-help open" is still
  // accepted; the error comes only when this request needs an opener.
  program.onCommand[ui::kIdOk] = [](ui::Host& host, ui::Dialog&) {
    host.GetSession().ShowHelp("stackconf.hlp", "Environment");
  };
  EXPECT_EQ(program.Run("on-help open\nclick 1\n"),
            Open("> on-help open\n> click 1\nhelp file=\"stackconf.hlp\" key=\"Environment\"\n"
                 "script error: a help request to open, and no way to open help here at line 2\nexit 125\n"));
}

// Every script error writes one line and ends the run with status 125.
struct ErrorCase {
  const char* name;
  std::string script;
  // Holds what follows the opening line; the test puts kOpen in front.
  std::string transcript;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, EndTheRunWith125) {
  TestProgram program;
  // Compared without KeepControlLines, since none of these scripts uses dump.
  EXPECT_EQ(program.Run(GetParam().script), std::string(kOpen) + GetParam().transcript);
  EXPECT_EQ(program.status, 125);
}

const ErrorCase kErrorCases[] = {
    {"HiddenControl", "click 112\n", "> click 112\nscript error: control 112 is hidden at line 1\nexit 125\n"},
    {"DisabledControl", "click 113\n", "> click 113\nscript error: control 113 is disabled at line 1\nexit 125\n"},
    {"ClickOnAnEdit", "click 101\n",
     "> click 101\nscript error: control 101 is an edit, not a push button at line 1\nexit 125\n"},
    {"ReadOnlyEdit", "set 103 x\n", "> set 103 x\nscript error: control 103 is read-only at line 1\nexit 125\n"},
    {"SetOnDropDownList", "set 105 x\n",
     "> set 105 x\nscript error: control 105 is a combobox, not an edit field or a combo box with an edit part "
     "at line 1\nexit 125\n"},
    {"FocusOnStatic", "focus -1\n",
     "> focus -1\nscript error: control -1 is a static, not a control that takes the focus at line 1\nexit 125\n"},
    {"SelectOnButton", "select 110 0\n",
     "> select 110 0\nscript error: control 110 is a button, not a list box or combo box at line 1\nexit 125\n"},
    {"DoubleClickOnDropDown", "dblclick 104 0\n",
     "> dblclick 104 0\nscript error: control 104 is a combobox, not a list box at line 1\nexit 125\n"},
    {"NoSuchControl", "click 999\n", "> click 999\nscript error: dialog TESTDLG has no control 999 at line 1\nexit 125\n"},
    {"RowOutOfRange", "select 106 3\n",
     "> select 106 3\nscript error: row 3 is out of range: control 106 has 3 rows at line 1\nexit 125\n"},
    {"UnknownCommand", "# comment\n\n  frobnicate 1  \n",
     "> frobnicate 1\nscript error: unknown command \"frobnicate\" at line 3\nexit 125\n"},
    {"MissingArgument", "click\n", "> click\nscript error: bad arguments: click ID at line 1\nexit 125\n"},
    {"ExtraArgument", "close now\n", "> close now\nscript error: bad arguments: close at line 1\nexit 125\n"},
    {"NotANumber", "click abc\n", "> click abc\nscript error: bad arguments: \"abc\" is not a number at line 1\nexit 125\n"},
    {"UnclosedQuote", "set 101 \"abc\n",
     "> set 101 \"abc\nscript error: text without its closing quote at line 1\nexit 125\n"},
    {"UnclosedQuoteOnPassword", "set 102 \"abc\n",
     "> set 102 (hidden)\nscript error: text without its closing quote at line 1\nexit 125\n"},
    {"BadEscape", "set 101 \"a\\qb\"\n",
     "> set 101 \"a\\qb\"\nscript error: bad escape \\q in text at line 1\nexit 125\n"},
    {"UnknownKey", "key Tab\n", "> key Tab\nscript error: bad arguments: key Enter, key Escape or key F1 at line 1\nexit 125\n"},
    {"AnswerWithoutBox", "answer ok\n", "script error: answer read while no message box is waiting at line 1\nexit 125\n"},
    {"BoxWithoutAnswer", "click 111\nclick 2\n",
     "> click 111\n> click 2\nscript error: a message box waits for an answer: \"Save changes?\" at line 2\nexit 125\n"},
    {"AnswerTheBoxDoesNotHave", "click 111\nanswer ok\n",
     "> click 111\nscript error: the message box has no ok button (buttons=yesnocancel) at line 2\nexit 125\n"},
    {"ScriptEndsAtABox", "click 111\n",
     "> click 111\nscript error: script ended while a message box waits for an answer: \"Save changes?\" at line 2\n"
     "exit 125\n"},
    {"EmptyScript", "", "script error: script ended while the program waits at line 1\nexit 125\n"},
    {"ScriptEndsWhileWaiting", "focus 110\n\n# done\n",
     "> focus 110\nscript error: script ended while the program waits at line 4\nexit 125\n"},
    {"BadRestartAnswer", "on-restart maybe\n",
     "> on-restart maybe\nscript error: bad arguments: on-restart accept|refuse at line 1\nexit 125\n"},
    {"BadHelpAnswer", "on-help maybe\n",
     "> on-help maybe\nscript error: bad arguments: on-help open|record at line 1\nexit 125\n"},
    {"BadExecResult", "on-exec many\n",
     "> on-exec many\nscript error: bad arguments: \"many\" is not a number at line 1\nexit 125\n"},
    {"CloseWithoutSystemMenu", "click 110\nclose\n",
     "> click 110\ndialog MODAL open\n> close\nscript error: dialog MODAL has no system menu to close it at line 2\n"
     "exit 125\n"},
};

// The row name ends the full test name, so the first row runs as
// Errors/ScriptErrors.EndTheRunWith125/HiddenControl.
INSTANTIATE_TEST_SUITE_P(Errors, ScriptErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ScriptHostErrors, NoDialogOpen) {
  TestProgram program;
  // End closes the dialog but does not make the program quit, unlike the Destroy behind button 2,
  // which leads to exit 7. The program goes on waiting with no dialog open, so "click 2" is still
  // read and echoed before it fails.
  program.onCommand[ui::kIdOk] = [](ui::Host&, ui::Dialog& d) { d.End(0); };
  EXPECT_EQ(program.Run("click 1\nclick 2\n"),
            std::string(kOpen) + "> click 1\ndialog TESTDLG end 0\n> click 2\n"
                                 "script error: no dialog is open for click at line 2\nexit 125\n");
}

// Compares the whole dump without a filter, so a control added to TESTDLG, removed or moved has to
// be changed here too. The order is not that of the ids: buttons 1 and 2 come after 113 and before
// 120.
TEST(ScriptHostDump, ShowsEveryControlInTemplateOrder) {
  TestProgram program;
  // Selecting row 2 during init fills in two fields of the combo box line, sel=2 and the text
  // "blue". The other lists stay at sel=-1 with an empty text.
  program.onInit = [](ui::Host&, ui::Dialog& d) { d.SetSelection(IDC_COMBO, 2); };
  EXPECT_EQ(program.Run("dump\nclick 2\n"), std::string(kOpen) +
                                                 "> dump\n"
                                                 "state TESTDLG caption=\"Test dialog\" focus=101\n"
                                                 "  -1 static text=\"&Name:\"\n"
                                                 "  101 edit text=\"\"\n"
                                                 "  102 password text=(hidden, 0 characters)\n"
                                                 "  103 edit text=\"fixed\"\n"
                                                 "  104 combobox text=\"blue\" sel=2 items=\"red\",\"green\",\"blue\"\n"
                                                 "  105 combobox text=\"\" sel=-1 items=\"Apple\",\"fig\",\"pear\"\n"
                                                 "  106 listbox text=\"\" sel=-1 items=\"A\",\"b\",\"c\"\n"
                                                 "  107 listbox text=\"\" sel=-1 items=\"one\",\"two\"\n"
                                                 "  110 button text=\"&Open...\"\n"
                                                 "  111 defbutton text=\"&Save\"\n"
                                                 "  112 button hidden text=\"Hidden\"\n"
                                                 "  113 button disabled text=\"Off\"\n"
                                                 "  1 button text=\"OK\"\n"
                                                 "  2 button text=\"Cancel\"\n"
                                                 "  120 groupbox text=\"Group\"\n"
                                                 "  121 frame text=\"\"\n"
                                                 "  122 icon text=\"APPICON\"\n"
                                                 "  123 static text=\"Centred\"\n" +
                                                 kEndByCancel);
}

TEST(ScriptHostDialogs, UnknownTemplates) {
  TestProgram program;
  // Serves only as an argument: neither call finds its template, so there is no dialog to send it
  // messages.
  ui::DialogProc unused;
  program.onCommand[IDC_OPEN] = [&program, &unused](ui::Host& host, ui::Dialog&) {
    // An unknown template gives -1, which stays apart from the 0 returned when a quit ends the
    // modal loop.
    program.log.push_back("modal " + std::to_string(host.RunModal("NOSUCH", unused, nullptr)));
    program.log.push_back(std::string("modeless ") + (host.CreateModeless("nosuch", unused) ? "made" : "none"));
  };
  // Neither failed call writes to the transcript or counts as a script error. Nothing stands
  // between the click and the usual ending, and only the values logged by the handler show the
  // failures.
  EXPECT_EQ(program.Run("click 110\nclick 2\n"), std::string(kOpen) + "> click 110\n" + kEndByCancel);
  EXPECT_EQ(program.log[3], "modal -1");
  EXPECT_EQ(program.log[4], "modeless none");
}

}  // namespace
}  // namespace ui_test
