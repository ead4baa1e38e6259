/*
 * Holds the behaviour expected of a dialog host as a table of cases, and runs each case against a
 * host through a rig. A case gives an opening function, steps, and optional command and paint
 * handlers; the test body hands them to a ContractProc and lets the rig run the dialog. The rig
 * defined here writes the steps out as a script beforehand, and reads boxes back from the
 * transcript and other state from the script dialog. The steps of a case share one dialog and one
 * record of commands, so their order matters, and a body that compares the whole record clears it
 * first.
 */
#include "tests/support/host_contract.h"

#include <cctype>
#include <map>
#include <sstream>

#include "tests/support/embedded_resources.h"
#include "ui/host_factory.h"
#include "ui/script/script_dialog.h"
#include "ui/script/script_host.h"

namespace hostcontract {

using namespace ui::notify;

// The parsed script is cached by file name and handed out as a copy. If it cannot be had, the test
// fails with the reason and the case goes on with an empty script.
ui::ResourceScript ContractResources() { return orv_test::EmbeddedResourcesOrFail("host_contract.rc"); }

// The names stand in the order in which the transcript counts the buttons, because Boxes uses a
// position as an index into them. An unknown set gives an empty list, which Boxes turns into "?".
std::vector<std::string> ButtonNames(const std::string& buttons) {
  static const std::map<std::string, std::vector<std::string>> kNames = {
      {"ok", {"ok"}},
      {"okcancel", {"ok", "cancel"}},
      {"abortretryignore", {"abort", "retry", "ignore"}},
      {"yesnocancel", {"yes", "no", "cancel"}},
      {"yesno", {"yes", "no"}},
      {"retrycancel", {"retry", "cancel"}}};
  const auto it = kNames.find(buttons);
  return it == kNames.end() ? std::vector<std::string>{} : it->second;
}

// The reverse of ButtonNames, for a caller that knows which buttons are there but not their order.
// The six sets differ from one another, so at most one matches; "?" means that none did.
std::string ButtonSetName(const std::set<std::string>& present) {
  for (const char* name : {"ok", "okcancel", "abortretryignore", "yesnocancel", "yesno", "retrycancel"}) {
    const std::vector<std::string> names = ButtonNames(name);
    if (std::set<std::string>(names.begin(), names.end()) == present) return name;
  }
  return "?";
}

namespace {

// ---------------------------------------------------------------------------
// The script host: the steps become script lines, what it showed is read
// back from the transcript and from the dialog's dump.

// A TEXT of the transcript at the start of s (a quoted string with escapes);
// s is left after it.
std::string Unquote(std::string_view& s) {
  std::string out;
  // Without an opening quote nothing is consumed and the result is empty.
  if (s.empty() || s.front() != '"') return out;
  std::size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    // A backslash that is the last character has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char e = s[++i];
    if (e == 'n') out += '\n';
    else if (e == 't') out += '\t';
    else if (e == 'r') out += '\r';
    else if (e == 'x' && i + 2 < s.size()) {
      // Two hex digits make one byte, so \x41 gives 'A'. The index then moves past both digits,
      // and the condition above makes sure they lie within the text.
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else out += e;
  }
  // The index stands on the closing quote, which is removed as well. If that quote is missing, the
  // index equals the size, and the minimum keeps remove_prefix within the view, as it must be.
  s.remove_prefix(std::min(s.size(), i + 1));
  return out;
}

// The value after "key=" in a transcript line: a word or a TEXT.
std::string Field(std::string_view line, std::string_view key) {
  // The space in front makes the key match as a whole word, so looking for "text" does not stop
  // inside a word that ends in it. The 2 added below counts that space and the equals sign.
  const std::size_t at = line.find(" " + std::string(key) + "=");
  if (at == std::string_view::npos) return "?";
  std::string_view rest = line.substr(at + key.size() + 2);
  if (!rest.empty() && rest.front() == '"') return Unquote(rest);
  // At the end of the line find returns npos, and substr then takes the whole rest.
  return std::string(rest.substr(0, rest.find(' ')));
}


// Runs one case on the script host. The host exists only once Run has made it, so host() and
// WhenIdle are for use from the step bodies. The transcript grows for as long as the rig lives, so
// a rig serves a single run.
class ScriptRig final : public Rig {
 public:
  const char* Name() const override { return "Script"; }

  // The whole script is written before the dialog opens, as the modal call does not return between
  // steps. Each step becomes an optional select line, a click on the run button and the answers to
  // its boxes.
  int Run(ContractProc& proc, const std::vector<Step>& steps) override {
    std::string script;
    for (const Step& step : steps) {
      // The user's pick comes before the click, so the body finds the row selected and the
      // notification recorded.
      if (step.userSelects) {
        script += "select " + std::to_string(step.userSelects->first) + " " +
                  std::to_string(step.userSelects->second) + "\n";
      }
      script += "click " + std::to_string(IDC_CONTRACT_RUN) + "\n";
      // Answers follow the click because the boxes they belong to are opened by the body which
      // that click runs.
      for (const std::string& answer : step.answers) script += "answer " + answer + "\n";
    }
    host_ = ui::MakeScriptHost(ContractResources(), script, transcript_, {});
    // The procedure must know its steps before RunModal starts, for the clicks in the script
    // arrive during that call.
    Sequence(proc, steps, *this);
    try {
      return host_->RunModal("CONTRACT", proc, nullptr);
    } catch (const ui::ProgramExit& exit) {
      // A ProgramExit leaves no dialog result, so the failure is recorded here together with the
      // transcript. The negated status, -1 for a status of 1, then also misses the kIdOk that the
      // test body expects.
      ADD_FAILURE() << "the script host stopped:\n" << transcript_.str();
      return -exit.status;
    }
  }

  ui::Host& host() override { return *host_; }

  // Reads the transcript from its start, so the result holds the boxes of the run so far, in the
  // order shown, and not just those of the current step.
  std::vector<ShownBox> Boxes() override {
    std::vector<ShownBox> boxes;
    std::istringstream in(transcript_.str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("box ", 0) != 0) continue;
      const std::string buttons = Field(line, "buttons");
      const std::vector<std::string> names = ButtonNames(buttons);
      // The position counts from 1: default=2 with the buttons "yesno" picks names[1], which is
      // "no". A position outside the list becomes "?" below.
      const std::size_t position = static_cast<std::size_t>(std::stoi(Field(line, "default")));
      boxes.push_back({Field(line, "owner"), Field(line, "caption"), Field(line, "text"), Field(line, "icon"),
                       buttons, position >= 1 && position <= names.size() ? names[position - 1] : "?"});
    }
    return boxes;
  }

  std::string Caption(ui::Dialog& d) override {
    // As `dump` shows it.
    const std::string head = Script(d).Dump().front();
    return Field(head, "caption");
  }

  int Focused(ui::Dialog& d) override { return Script(d).FocusedId(); }

  std::string SelectedText(ui::Dialog& d, int id) override {
    // A missing control and one whose text is not selected both read as empty.
    const ui::script::ControlState* c = Script(d).Find(id);
    return c && c->textSelected ? c->text : std::string();
  }

  // Nothing needs waiting for on this host: pending paints are carried out at once and the
  // condition is asked a single time.
  bool WhenIdle(const std::function<bool()>& condition) override {
    ui::PaintWaitingDialogs(*host_);
    return condition();
  }

  // Answering false makes the test body skip the cases that need list keys. The two methods below
  // therefore report a failure: they are reached only when a case uses keys without being marked
  // for it.
  bool HasListKeys() const override { return false; }
  void PressKey(ui::Dialog&, int, ListKey) override { ADD_FAILURE() << "a script has no list keys"; }
  void TypeLetter(ui::Dialog&, int, char) override { ADD_FAILURE() << "a script has no list keys"; }

  std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) override {
    const std::vector<ui::script::PaintOp>& ops = Script(d).LastPaint();
    // Later drawing covers earlier drawing, so the search runs backwards and the first hit is the
    // colour left on the point.
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
      if (Covers(*op, p)) return op->colour;
    }
    return std::nullopt;
  }

 private:
  // The cast to a reference throws std::bad_cast if the dialog belongs to another kind of host.
  static ui::script::ScriptDialog& Script(ui::Dialog& d) { return dynamic_cast<ui::script::ScriptDialog&>(d); }

  // Fills, and lines along an axis, without their end point.
  static bool Covers(const ui::script::PaintOp& op, ui::Point p) {
    using Kind = ui::script::PaintOp::Kind;
    if (op.kind == Kind::kFill) {
      // The right and bottom edges are outside, so neighbouring rectangles do not share a point.
      return p.x >= op.rect.left && p.x < op.rect.right && p.y >= op.rect.top && p.y < op.rect.bottom;
    }
    // Other operations, such as a bitmap, do not count as covering a point; ColourAt looks past
    // them to what was drawn before.
    if (op.kind != Kind::kLine) return false;
    // Works in both directions: a line from 10 to 15 covers 10 to 14, one from 15 to 10 covers 15
    // down to 11. A line that ends where it starts covers nothing.
    const auto within = [](int v, int from, int to) { return from < to ? v >= from && v < to : v <= from && v > to; };
    if (op.from.y == op.to.y) return p.y == op.from.y && within(p.x, op.from.x, op.to.x);
    if (op.from.x == op.to.x) return p.x == op.from.x && within(p.y, op.from.y, op.to.y);
    return false;
  }

  // The host writes to this stream, so it is declared before the host: members are destroyed in
  // reverse order, and the host goes first.
  std::ostringstream transcript_;
  std::unique_ptr<ui::Host> host_;
};


// ---------------------------------------------------------------------------
// The cases.


using Body = std::function<void(Rig&, ui::Dialog&, ContractProc&)>;
// A step in which the user picks no row and no box needs an answer.
Step Do(Body body) { return Step{std::nullopt, {}, std::move(body)}; }

void NoInit(ui::Dialog&) {}

const ui::Rgb kGreen{0, 200, 0};
const ui::Rgb kRed{220, 0, 0};

// One message box: the style passed in, the button the user presses, the id that must come back,
// and what must be seen. The text in shown is also the text passed to MessageBox, and its last
// field is the default button.
struct BoxCase {
  unsigned style;
  std::string answer;
  int result;
  ShownBox shown;
};

const std::vector<BoxCase>& BoxCases() {
  using namespace ui::mb;
  // The answer often differs from the default button, to show that the result follows the press:
  // the box with kDefButton3 has "ignore" as its default, is answered with "abort" and must return
  // kIdAbort.
  static const std::vector<BoxCase> kCases = {
      {kOk | kIconExclamation, "ok", ui::kIdOk,
       {"CONTRACT", "Check", "Plain OK", "exclamation", "ok", "ok"}},
      {kOkCancel | kIconStop, "cancel", ui::kIdCancel,
       {"CONTRACT", "Check", "OK or Cancel", "stop", "okcancel", "ok"}},
      {kYesNo | kIconQuestion | kDefButton2, "no", ui::kIdNo,
       {"CONTRACT", "Check", "Yes or No", "question", "yesno", "no"}},
      {kYesNoCancel | kIconInformation, "yes", ui::kIdYes,
       {"CONTRACT", "Check", "Three ways\nto answer", "information", "yesnocancel", "yes"}},
      {kRetryCancel, "retry", ui::kIdRetry, {"CONTRACT", "Check", "Again?", "none", "retrycancel", "retry"}},
      {kAbortRetryIgnore | kDefButton3, "abort", ui::kIdAbort,
       {"CONTRACT", "Check", "Abort", "none", "abortretryignore", "ignore"}},
      {kAbortRetryIgnore, "retry", ui::kIdRetry, {"CONTRACT", "Check", "Retry", "none", "abortretryignore", "abort"}},
      {kAbortRetryIgnore | kDefButton2, "ignore", ui::kIdIgnore,
       {"CONTRACT", "Check", "Ignore", "none", "abortretryignore", "retry"}},
  };
  return kCases;
}

// Taken from the same table in the same order, so the nth answer meets the nth box the case opens.
std::vector<std::string> BoxAnswers() {
  std::vector<std::string> answers;
  for (const BoxCase& c : BoxCases()) answers.push_back(c.answer);
  return answers;
}

// The focused field (the first tab stop) stops taking the focus: it hears
// that it lost it, and no other control gets it.
HostCase FocusedControlGoes(const char* name, void (*takeAway)(ui::Dialog&)) {
  // The record is cleared first because opening the dialog has already told of the focus arriving.
  // A focused id of 0 means that no control has the focus. The function pointer is captured by
  // value, as the case outlives this call.
  return {name, NoInit, {Do([takeAway](Rig& rig, ui::Dialog& d, ContractProc& proc) {
            proc.commands.clear();
            takeAway(d);
            EXPECT_EQ(rig.Focused(d), 0);
            EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_CONTRACT_NAME, kEnKillFocus}}));
          })}};
}

// The rows of a list, read through the dialog.
std::vector<std::string> Rows(const ui::Dialog& d, int id) {
  std::vector<std::string> rows;
  for (int row = 0; row < d.ItemCount(id); ++row) rows.push_back(d.ItemText(id, row));
  return rows;
}

using Rows_ = std::vector<std::string>;

// A program's own rows, changed by the program before it tells the list.
class ProgramRows final : public ui::ListModel {
 public:
  // The rows are public because the model must change first and the list be told afterwards.
  // RowText uses at(), so a request past the end throws instead of reading outside the vector.
  explicit ProgramRows(std::vector<std::string> initial) : rows(std::move(initial)) {}
  std::size_t RowCount() const override { return rows.size(); }
  std::string RowText(std::size_t row) const override { return rows.at(row); }
  std::vector<std::string> rows;
};

// Rows added, inserted and deleted by the program, in a list box and in the
// list of a combo box: where they go, what becomes of the selection, and
// that none of it is told to the procedure.
void RowsAddedInsertedAndDeleted(int id, ContractProc& proc, ui::Dialog& d) {
  // The same checks run for several controls, so a failure needs the id to say which one it was.
  SCOPED_TRACE(id);
  proc.commands.clear();
  EXPECT_EQ(d.ItemCount(id), 0);
  EXPECT_EQ(d.GetSelection(id), -1);
  EXPECT_EQ(d.AddItem(id, "pear"), 0);
  EXPECT_EQ(d.AddItem(id, "Apple"), 1);
  EXPECT_EQ(d.InsertItem(id, 0, "first"), 0);
  // -1 asks for the end of the list. Of the next two, 5 is refused because only four rows are
  // there, and -2 is refused although it is negative as well.
  EXPECT_EQ(d.InsertItem(id, -1, "last"), 3);
  EXPECT_EQ(d.InsertItem(id, 5, "far"), -1);
  EXPECT_EQ(d.InsertItem(id, -2, "before"), -1);
  EXPECT_EQ(Rows(d, id), (Rows_{"first", "pear", "Apple", "last"}));
  EXPECT_EQ(d.ItemText(id, 4), "");
  EXPECT_EQ(d.ItemText(id, -1), "");

  // Row 2 is "Apple". A row put in at the front moves the selection to 3, and deleting that row
  // brings it back to 2.
  d.SetSelection(id, 2);
  EXPECT_EQ(d.GetSelection(id), 2);
  // The selected row stays selected as rows come and go before it.
  d.InsertItem(id, 0, "zero");
  EXPECT_EQ(d.GetSelection(id), 3);
  d.DeleteItem(id, 0);
  EXPECT_EQ(d.GetSelection(id), 2);
  // Row 3 is "last", which comes after the selected row, so the selection does not move.
  d.DeleteItem(id, 3);
  EXPECT_EQ(d.GetSelection(id), 2);
  d.DeleteItem(id, 9);  // no such row
  EXPECT_EQ(Rows(d, id), (Rows_{"first", "pear", "Apple"}));
  // Deleting the selected row leaves none selected.
  d.DeleteItem(id, 2);
  EXPECT_EQ(d.GetSelection(id), -1);
  d.SetSelection(id, 1);
  d.SetSelection(id, 7);  // out of range: no selection
  EXPECT_EQ(d.GetSelection(id), -1);
  d.SetItems(id, {"c", "a", "b"});
  EXPECT_EQ(Rows(d, id), (Rows_{"c", "a", "b"}));
  // A row is selected first, so that ResetList has a selection to drop along with the rows.
  d.SetSelection(id, 0);
  d.ResetList(id);
  EXPECT_EQ(d.ItemCount(id), 0);
  EXPECT_EQ(d.GetSelection(id), -1);
  EXPECT_TRUE(proc.commands.empty());
}

// A sorted control keeps AddItem and SetItems in order, case-blind, a row
// after those that sort equal; InsertItem puts a row where it is told.
void SortedRows(int id, ContractProc& proc, ui::Dialog& d) {
  SCOPED_TRACE(id);
  proc.commands.clear();
  // "Apple" and "apple" sort as equals, so they keep the order in which they were given.
  d.SetItems(id, {"pear", "Apple", "banana", "apple"});
  EXPECT_EQ(Rows(d, id), (Rows_{"Apple", "apple", "banana", "pear"}));
  EXPECT_EQ(d.AddItem(id, "Cherry"), 3);
  // Goes in at 2, behind the two rows that it equals when case is ignored.
  EXPECT_EQ(d.AddItem(id, "APPLE"), 2);
  EXPECT_EQ(d.AddItem(id, "zulu"), 6);
  EXPECT_EQ(d.AddItem(id, "0"), 0);
  EXPECT_EQ(Rows(d, id), (Rows_{"0", "Apple", "apple", "APPLE", "banana", "Cherry", "pear", "zulu"}));
  // Row 4 is "banana". "aa" sorts between "0" and "Apple" and goes in at 1, which moves the
  // selection to 5.
  d.SetSelection(id, 4);
  EXPECT_EQ(d.AddItem(id, "aa"), 1);
  EXPECT_EQ(d.GetSelection(id), 5);
  EXPECT_EQ(d.ItemText(id, 5), "banana");
  // InsertItem leaves the sorting aside: a text that would sort near the end goes to the front,
  // and the selection moves on to 6.
  EXPECT_EQ(d.InsertItem(id, 0, "zz top"), 0);
  EXPECT_EQ(d.ItemText(id, 0), "zz top");
  EXPECT_EQ(d.GetSelection(id), 6);
  EXPECT_TRUE(proc.commands.empty());
}

// The list of a model: its rows in the model's order, sorted control or
// not; the program's inserts and deletes through it, a bound one past the
// model's end refused; and a new model or SetItems in its place.
void ModelRows(int id, ContractProc& proc, ui::Dialog& d) {
  SCOPED_TRACE(id);
  proc.commands.clear();
  // The list reads this object through a pointer, and it is a local variable. The calls at the end
  // of the function therefore take both models away from the list before they go out of scope.
  ProgramRows model({"pear", "Apple", "banana"});
  d.SetListModel(id, &model);
  EXPECT_EQ(Rows(d, id), (Rows_{"pear", "Apple", "banana"}));
  d.SetSelection(id, 1);
  EXPECT_EQ(d.GetSelection(id), 1);

  // A row at the front: the selection goes with its row.
  model.rows.insert(model.rows.begin(), "cherry");
  EXPECT_EQ(d.InsertItem(id, 0, "cherry"), 0);
  EXPECT_EQ(d.GetSelection(id), 2);
  // And one at the end; the model holds it already, so a row past it does
  // not exist.
  model.rows.push_back("damson");
  // The model now holds rows 0 to 4, so 5 is refused. The list has taken in four of them and
  // accepts the new one as row 4.
  EXPECT_EQ(d.InsertItem(id, 5, "damson"), -1);
  EXPECT_EQ(d.InsertItem(id, 4, "damson"), 4);
  EXPECT_EQ(d.ItemCount(id), 5);
  EXPECT_EQ(Rows(d, id), model.rows);
  EXPECT_EQ(d.ItemText(id, 5), "");

  // Deletes: before the selection, the selected row, past the end.
  model.rows.erase(model.rows.begin());
  d.DeleteItem(id, 0);
  EXPECT_EQ(d.GetSelection(id), 1);
  EXPECT_EQ(d.ItemText(id, 1), "Apple");
  model.rows.erase(model.rows.begin() + 1);
  d.DeleteItem(id, 1);
  EXPECT_EQ(d.GetSelection(id), -1);
  EXPECT_EQ(Rows(d, id), (Rows_{"pear", "banana", "damson"}));
  // The model has not changed here, and a delete past its end must leave the count alone.
  d.DeleteItem(id, 7);
  EXPECT_EQ(d.ItemCount(id), 3);

  // Another model in its place; then rows of the list's own again.
  ProgramRows other({"b", "a"});
  d.SetListModel(id, &other);
  EXPECT_EQ(Rows(d, id), (Rows_{"b", "a"}));
  EXPECT_EQ(d.GetSelection(id), -1);
  // SetItems puts the list back on rows of its own: emptying the former model afterwards leaves
  // the count at 2.
  d.SetItems(id, {"y", "x"});
  other.rows.clear();
  EXPECT_EQ(d.ItemCount(id), 2);
  // A null model leaves the list empty; the rows set before do not remain.
  d.SetListModel(id, nullptr);
  EXPECT_EQ(d.ItemCount(id), 0);
  EXPECT_TRUE(proc.commands.empty());
}

// The rows of the key cases: more than any of the lists shows at once.
std::vector<std::string> ManyRows() {
  std::vector<std::string> rows;
  // Padding to two digits makes the first row "row 00", which the case that uses these rows for a
  // drop-down list reads back as its text.
  for (int i = 0; i < 40; ++i) rows.push_back("row " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return rows;
}

// Each key moves the selection, and each move is told as the control's
// selection change, once.
void KeysMoveTheSelection(Rig& rig, ui::Dialog& d, ContractProc& proc, int id, int changeCode, bool pages) {
  SCOPED_TRACE(id);
  // 39 for the rows that ManyRows gives.
  const int last = d.ItemCount(id) - 1;
  d.SetSelection(id, 1);
  d.SetFocus(id);
  // The record must hold exactly one command after a key, so a key may be used here only where it
  // changes the selection. Pressing Up on row 0, for instance, would fail.
  const auto press = [&](ListKey key) {
    proc.commands.clear();
    rig.PressKey(d, id, key);
    EXPECT_EQ(proc.commands, (std::vector<Command>{{id, changeCode}}));
    return d.GetSelection(id);
  };
  EXPECT_EQ(press(ListKey::kDown), 2);
  EXPECT_EQ(press(ListKey::kDown), 3);
  EXPECT_EQ(press(ListKey::kUp), 2);
  EXPECT_EQ(press(ListKey::kEnd), last);
  EXPECT_EQ(press(ListKey::kUp), last - 1);
  EXPECT_EQ(press(ListKey::kHome), 0);
  // A caller passes false for a list on which the page keys are not to be tried; the last key
  // pressed is then Home, which leaves row 0 selected.
  if (!pages) return;
  // A page is one row less than the list shows: the row at its foot is the
  // top of the next page.
  const int page = press(ListKey::kPageDown);
  EXPECT_GE(page, 2) << "the list shows at least three rows";
  EXPECT_LT(page, last / 2);
  EXPECT_EQ(press(ListKey::kPageDown), 2 * page);
  EXPECT_EQ(press(ListKey::kPageUp), page);
  EXPECT_EQ(press(ListKey::kPageUp), 0);
  // From row 38 a full page would run past the end, so the selection must stop at 39. Starting on
  // the last row itself would leave nothing to change and nothing to tell.
  d.SetSelection(id, last - 1);
  EXPECT_EQ(press(ListKey::kPageDown), last);
}

// A letter selects the next row that starts with it, case-blind, from the
// one after the selection round to the top; a letter no row starts with
// changes nothing and tells nothing.
void LettersFindRows(Rig& rig, ui::Dialog& d, ContractProc& proc, int id, int changeCode) {
  // Expects the rows of kLetterRows. From row 0, 'c' finds "charlie" at 2 and 'C' finds "cobalt"
  // at 3; the next 'c' goes round past the end back to 2, and 'b' goes round to "Bravo" at 1.
  SCOPED_TRACE(id);
  d.SetSelection(id, 0);
  d.SetFocus(id);
  const auto type = [&](char letter) {
    proc.commands.clear();
    rig.TypeLetter(d, id, letter);
    return d.GetSelection(id);
  };
  const std::vector<Command> told{{id, changeCode}};
  EXPECT_EQ(type('c'), 2);
  EXPECT_EQ(proc.commands, told);
  EXPECT_EQ(type('C'), 3);
  EXPECT_EQ(proc.commands, told);
  EXPECT_EQ(type('c'), 2);
  EXPECT_EQ(type('b'), 1);
  EXPECT_EQ(proc.commands, told);
  EXPECT_EQ(type('q'), 1);
  // Only the selection change is looked for, so other notifications from the typing would not fail
  // the check.
  EXPECT_TRUE(proc.WithCode(changeCode).empty());
}

// Two rows with the same first letter let a repeated letter step on, and the capital in "Bravo"
// tests that case is ignored. LettersFindRows relies on these positions.
const std::vector<std::string> kLetterRows = {"alpha", "Bravo", "charlie", "cobalt", "delta"};

}  // namespace

// The fields of a case are its name, the opening function, the steps, the command handler, the
// paint handler and whether it needs list keys. The table is static, so the reference stays valid
// for as long as the tests run.
const std::vector<HostCase>& Cases() {
  static const std::vector<HostCase> kCases = {
      {"ShowHideAndEnableAsTheProgramReadsThem", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc&) {
         // The template has this text hidden and this button disabled, so the calls below have
         // something to change.
         EXPECT_FALSE(d.IsVisible(IDC_CONTRACT_PAGE_TEXT));
         EXPECT_FALSE(d.IsEnabled(IDC_CONTRACT_BACK));
         d.Show(IDC_CONTRACT_PAGE_TEXT, true);
         d.Show(IDC_CONTRACT_PAGE_FIELD, true);
         d.Show(IDC_CONTRACT_NAME, false);
         d.Enable(IDC_CONTRACT_BACK, true);
         d.Enable(IDC_CONTRACT_PASSWORD, false);
         EXPECT_TRUE(d.IsVisible(IDC_CONTRACT_PAGE_TEXT));
         EXPECT_TRUE(d.IsVisible(IDC_CONTRACT_PAGE_FIELD));
         EXPECT_FALSE(d.IsVisible(IDC_CONTRACT_NAME));
         EXPECT_TRUE(d.IsEnabled(IDC_CONTRACT_BACK));
         EXPECT_FALSE(d.IsEnabled(IDC_CONTRACT_PASSWORD));
         // An id without a control does nothing and reads as absent.
         d.Show(999, true);
         EXPECT_FALSE(d.IsVisible(999));
         EXPECT_FALSE(d.IsEnabled(999));
         EXPECT_FALSE(d.HasControl(999));
       })}},
      {"TheFirstTabStopHasTheFocusWhenTheProcedureGaveItNone", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         EXPECT_EQ(rig.Focused(d), IDC_CONTRACT_NAME);
         // Taking the focus at opening is the one thing told so far. Cases that compare the whole
         // record later have to clear this entry first.
         EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_CONTRACT_NAME, kEnSetFocus}}));
       })}},
      {"FocusMovesWithKillThenSetNotificationsByClass", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         proc.commands.clear();
         d.SetFocus(IDC_CONTRACT_COMBO);
         EXPECT_EQ(rig.Focused(d), IDC_CONTRACT_COMBO);
         d.SetFocus(IDC_CONTRACT_PASSWORD);
         d.SetFocus(ui::kIdOk);  // a button takes the focus silently
         EXPECT_EQ(rig.Focused(d), ui::kIdOk);
         // The order counts: a control hears that it lost the focus before the next one hears that
         // it got it. The OK button adds no entry after the last kill.
         EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_CONTRACT_NAME, kEnKillFocus},
                                                        {IDC_CONTRACT_COMBO, kCbnSetFocus},
                                                        {IDC_CONTRACT_COMBO, kCbnKillFocus},
                                                        {IDC_CONTRACT_PASSWORD, kEnSetFocus},
                                                        {IDC_CONTRACT_PASSWORD, kEnKillFocus}}));
       })}},
      FocusedControlGoes("HidingTheFocusedControlLeavesNoControlFocused",
                         [](ui::Dialog& d) { d.Show(IDC_CONTRACT_NAME, false); }),
      FocusedControlGoes("DisablingTheFocusedControlLeavesNoControlFocused",
                         [](ui::Dialog& d) { d.Enable(IDC_CONTRACT_NAME, false); }),
      {"APageShownAtOpeningGetsTheFocusItsProcedureGave",
       [](ui::Dialog& d) {
         d.Show(IDC_CONTRACT_PAGE_TEXT, true);
         d.Show(IDC_CONTRACT_PAGE_FIELD, true);
         d.SetText(IDC_CONTRACT_PAGE_FIELD, "imported");
         d.SetFocus(IDC_CONTRACT_PAGE_FIELD);
         d.SelectAllText(IDC_CONTRACT_PAGE_FIELD);
       },
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         // The opening function gave the focus itself, so the first tab stop must not take it
         // afterwards, and the text must still be selected when the first step runs.
         EXPECT_EQ(rig.Focused(d), IDC_CONTRACT_PAGE_FIELD);
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_PAGE_FIELD), "imported");
       })}},
      {"TextReadsHoldAtMostTheBufferLessOne", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         proc.commands.clear();
         const std::string hundred(100, 'x');
         d.SetText(IDC_CONTRACT_NAME, hundred);
         // The size counts a closing null, as in a C buffer, so 80 leaves room for 79 characters.
         // A size of 0 leaves room for none.
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 80), std::string(79, 'x'));
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME), hundred);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 0), "");
         d.SetText(IDC_CONTRACT_COMBO, hundred);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), std::string(79, 'x'));
         // A character is never cut in two; bytes that are not UTF-8 are
         // characters of their own.
         std::string accented;
         // Each of these characters takes two bytes, so 79 bytes would end in the middle of the
         // 40th. The read stops after 39 of them, at 78 bytes.
         for (int i = 0; i < 50; ++i) accented += "\xC3\xA9";
         d.SetText(IDC_CONTRACT_NAME, accented);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 80), accented.substr(0, 78));
         d.SetText(IDC_CONTRACT_NAME, "abc\xB0\xB0");
         // Three bytes fit, and the stray bytes behind them must not count as part of the "c",
         // which would then be dropped.
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 4), "abc");
         EXPECT_EQ(d.GetText(IDC_CONTRACT_PAGE_TEXT, 80), "Page text");
         // A password field shows nothing, but the program reads what it holds.
         d.SetText(IDC_CONTRACT_PASSWORD, "s3 cret");
         EXPECT_EQ(d.GetText(IDC_CONTRACT_PASSWORD, 80), "s3 cret");
         EXPECT_EQ(d.GetText(999, 80), "");
         // The program's own changes send no notification.
         EXPECT_TRUE(proc.commands.empty());
       })}},
      // A single-line field keeps the first line of a text with line breaks.
      {"ASingleLineFieldKeepsTheFirstLineOfATextSet", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc&) {
         // The text with a null byte in it is given with its length, because a string made from
         // the literal alone would end at that byte.
         const struct {
           std::string text, firstLine;
         } texts[] = {{"example.com\nnameserver 6.6.6.6", "example.com"},
                      {"pc\r\n10.0.0.9 evil", "pc"},
                      {"a\rb", "a"},
                      {std::string("a\0b", 3), "a"},
                      {"\nall gone", ""}};
         for (const int id : {IDC_CONTRACT_NAME, IDC_CONTRACT_PASSWORD, IDC_CONTRACT_UPPER, IDC_CONTRACT_COMBO}) {
           for (const auto& t : texts) {
             d.SetText(id, t.text);
             std::string expected = t.firstLine;
             // This field turns letters into capitals, so the expected line is converted too.
             // toupper is defined only for values of an unsigned char, hence the cast.
             if (id == IDC_CONTRACT_UPPER) {
               for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             }
             EXPECT_EQ(d.GetText(id, 80), expected) << id;
           }
         }
       })}},
      {"TextSetOnACaseFieldReadsBackAsShown", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc&) {
         d.SetText(IDC_CONTRACT_UPPER, "est5edt");
         EXPECT_EQ(d.GetText(IDC_CONTRACT_UPPER, 80), "EST5EDT");
       })}},
      {"SelectingTheWholeTextOfAnEdit", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         d.SetText(IDC_CONTRACT_NAME, "Ann Lee");
         d.SetFocus(IDC_CONTRACT_NAME);
         d.SelectAllText(IDC_CONTRACT_NAME);
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_NAME), "Ann Lee");
         // Setting a new text must also drop the selection of the old one.
         d.SetText(IDC_CONTRACT_NAME, "Bo");
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_NAME), "");
       })}},
      {"SelectingTheWholeTextOfAComboBoxField", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         d.AddItem(IDC_CONTRACT_COMBO, "Eastern      EST5EDT");
         // The text matches no row, so what is selected must come from the edit part and not from
         // the list.
         d.SetText(IDC_CONTRACT_COMBO, "CET-1");
         d.SetFocus(IDC_CONTRACT_COMBO);
         d.SelectAllText(IDC_CONTRACT_COMBO);
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_COMBO), "CET-1");
         // A list without an edit part has no text to select.
         d.AddItem(IDC_CONTRACT_DROP_LIST, "one");
         d.SetSelection(IDC_CONTRACT_DROP_LIST, 0);
         d.SetFocus(IDC_CONTRACT_DROP_LIST);
         d.SelectAllText(IDC_CONTRACT_DROP_LIST);
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_DROP_LIST), "");
       })}},
      {"ComboRowsAddedAndTheRowTheUserPicks", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc&) {
          EXPECT_EQ(d.AddItem(IDC_CONTRACT_COMBO, "Eastern      EST5EDT"), 0);
          EXPECT_EQ(d.AddItem(IDC_CONTRACT_COMBO, "Central      CST6CDT"), 1);
          EXPECT_EQ(d.AddItem(IDC_CONTRACT_COMBO, "Mountain     MST7MDT"), 2);
          EXPECT_EQ(d.ItemCount(IDC_CONTRACT_COMBO), 3);
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), -1);
          // Typing into the edit part selects no row, and the text is read back although no row
          // holds it.
          d.SetText(IDC_CONTRACT_COMBO, "typed");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), -1);
          EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), "typed");
          EXPECT_EQ(d.GetSelection(999), -1);
          EXPECT_EQ(d.AddItem(999, "x"), -1);
          // A list without an edit part takes a text only as one of its rows.
          d.AddItem(IDC_CONTRACT_DROP_LIST, "one");
          d.AddItem(IDC_CONTRACT_DROP_LIST, "two");
          // The row is found without regard to case, and the text read back has the row's own
          // spelling. "three" is not a row, so the selection stays where it was.
          d.SetText(IDC_CONTRACT_DROP_LIST, "TWO");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_DROP_LIST), 1);
          EXPECT_EQ(d.GetText(IDC_CONTRACT_DROP_LIST, 80), "two");
          d.SetText(IDC_CONTRACT_DROP_LIST, "three");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_DROP_LIST), 1);
        }),
        Step{std::make_pair(IDC_CONTRACT_COMBO, 1), {}, [](Rig&, ui::Dialog& d, ContractProc& proc) {
               // The rows added in the step before are still there, and the user has picked row 1.
               // The record is filtered by code, since a pick may bring other notifications with
               // it.
               EXPECT_EQ(proc.WithCode(kCbnSelChange), (std::vector<Command>{{IDC_CONTRACT_COMBO, kCbnSelChange}}));
               EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), 1);
               // The procedure put the row's code into the field.
               EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), "CST6CDT");
             }}},
       [](ui::Dialog& d, int id, int code) {
         if (id == IDC_CONTRACT_COMBO && code == kCbnSelChange) {
           // Row 1 gives "CST6CDT". The range check keeps -1, which means no selection, from being
           // used as an index.
           const int row = d.GetSelection(IDC_CONTRACT_COMBO);
           const char* codes[] = {"EST5EDT", "CST6CDT", "MST7MDT"};
           if (row >= 0 && row < 3) d.SetText(IDC_CONTRACT_COMBO, codes[row]);
         }
       }},
      {"ListRowsAddedInsertedAndDeletedByTheProgram", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         for (const int id : {IDC_CONTRACT_LIST, IDC_CONTRACT_COMBO, IDC_CONTRACT_DROP_LIST}) {
           RowsAddedInsertedAndDeleted(id, proc, d);
         }
         // An id without a list.
         EXPECT_EQ(d.AddItem(999, "x"), -1);
         // This is an edit control: it exists but holds no rows, so the list calls must fail as
         // they do for a missing id.
         EXPECT_EQ(d.InsertItem(IDC_CONTRACT_NAME, 0, "x"), -1);
         EXPECT_EQ(d.ItemCount(999), 0);
         EXPECT_EQ(d.ItemText(999, 0), "");
         EXPECT_EQ(d.GetSelection(IDC_CONTRACT_NAME), -1);
       })}},
      {"SortedListsKeepAddedRowsInOrderCaseBlind", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         for (const int id : {IDC_CONTRACT_SORTED_LIST, IDC_CONTRACT_SORTED_COMBO}) SortedRows(id, proc, d);
       })}},
      {"AComboBoxSelectionShowsInItsEditPart", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         proc.commands.clear();
         for (const int id : {IDC_CONTRACT_COMBO, IDC_CONTRACT_DROP_LIST}) {
           SCOPED_TRACE(id);
           d.SetItems(id, {"one", "two", "three"});
           EXPECT_EQ(d.GetText(id, 80), "");
           d.SetSelection(id, 2);
           EXPECT_EQ(d.GetText(id, 80), "three");
           // Rows added elsewhere leave the text as it is.
           d.AddItem(id, "four");
           d.InsertItem(id, 0, "zero");
           EXPECT_EQ(d.GetSelection(id), 3);
           EXPECT_EQ(d.GetText(id, 80), "three");
           d.SetSelection(id, -1);
           EXPECT_EQ(d.GetText(id, 80), "");
           // A row is selected again, so that ResetList has a text to clear.
           d.SetSelection(id, 1);
           d.ResetList(id);
           EXPECT_EQ(d.GetText(id, 80), "");
         }
         // Deleting the selected row: the edit part keeps its text, a list
         // without one shows none.
         d.SetItems(IDC_CONTRACT_COMBO, {"Alpha", "beta"});
         d.SetSelection(IDC_CONTRACT_COMBO, 0);
         d.DeleteItem(IDC_CONTRACT_COMBO, 0);
         EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), -1);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), "Alpha");
         d.SetItems(IDC_CONTRACT_DROP_LIST, {"Alpha", "beta"});
         d.SetSelection(IDC_CONTRACT_DROP_LIST, 0);
         d.DeleteItem(IDC_CONTRACT_DROP_LIST, 0);
         EXPECT_EQ(d.GetSelection(IDC_CONTRACT_DROP_LIST), -1);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_DROP_LIST, 80), "");
         EXPECT_TRUE(proc.commands.empty());
       })}},
      {"AListFedByAModelFollowsTheProgramsInsertsAndDeletes", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         // Sorted and unsorted controls run through the same checks, because a model's order must
         // hold in both.
         for (const int id : {IDC_CONTRACT_LIST, IDC_CONTRACT_SORTED_LIST, IDC_CONTRACT_SORTED_COMBO,
                              IDC_CONTRACT_DROP_LIST}) {
           ModelRows(id, proc, d);
         }
       })}},
      {"TheUserPicksARowOfAListBox",
       [](ui::Dialog& d) {
         d.SetItems(IDC_CONTRACT_LIST, {"alpha", "bravo", "charlie"});
         // This control sorts its rows into "Apple", "banana", "pear", so the user's pick of row 1
         // in the second step is "banana".
         d.SetItems(IDC_CONTRACT_SORTED_LIST, {"pear", "Apple", "banana"});
       },
       {Step{std::make_pair(IDC_CONTRACT_LIST, 2), {}, [](Rig&, ui::Dialog& d, ContractProc& proc) {
               EXPECT_EQ(proc.WithCode(kLbnSelChange), (std::vector<Command>{{IDC_CONTRACT_LIST, kLbnSelChange}}));
               EXPECT_EQ(d.GetSelection(IDC_CONTRACT_LIST), 2);
               EXPECT_EQ(d.GetText(IDC_CONTRACT_LIST, 80), "");  // a list box has no text of its own
               // The steps share one record. Without this, the second step would find the first
               // list's selection change beside its own.
               proc.commands.clear();
             }},
        Step{std::make_pair(IDC_CONTRACT_SORTED_LIST, 1), {}, [](Rig&, ui::Dialog& d, ContractProc& proc) {
               EXPECT_EQ(proc.WithCode(kLbnSelChange),
                         (std::vector<Command>{{IDC_CONTRACT_SORTED_LIST, kLbnSelChange}}));
               EXPECT_EQ(d.ItemText(IDC_CONTRACT_SORTED_LIST, d.GetSelection(IDC_CONTRACT_SORTED_LIST)), "banana");
               // A pick in one list must leave the selection of the other alone.
               EXPECT_EQ(d.GetSelection(IDC_CONTRACT_LIST), 2);
             }}}},
      {"FocusInAndOutOfListsIsToldByClass", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         proc.commands.clear();
         d.SetFocus(IDC_CONTRACT_LIST);
         EXPECT_EQ(rig.Focused(d), IDC_CONTRACT_LIST);
         d.SetFocus(IDC_CONTRACT_SORTED_COMBO);
         d.SetFocus(IDC_CONTRACT_DROP_LIST);
         d.SetFocus(IDC_CONTRACT_SORTED_LIST);
         d.SetFocus(ui::kIdCancel);
         // Edits, list boxes and combo boxes have codes of their own. The Cancel button, which
         // gets the focus last, adds nothing.
         EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_CONTRACT_NAME, kEnKillFocus},
                                                        {IDC_CONTRACT_LIST, kLbnSetFocus},
                                                        {IDC_CONTRACT_LIST, kLbnKillFocus},
                                                        {IDC_CONTRACT_SORTED_COMBO, kCbnSetFocus},
                                                        {IDC_CONTRACT_SORTED_COMBO, kCbnKillFocus},
                                                        {IDC_CONTRACT_DROP_LIST, kCbnSetFocus},
                                                        {IDC_CONTRACT_DROP_LIST, kCbnKillFocus},
                                                        {IDC_CONTRACT_SORTED_LIST, kLbnSetFocus},
                                                        {IDC_CONTRACT_SORTED_LIST, kLbnKillFocus}}));
       })}},
      {"ArrowPageHomeAndEndKeysMoveTheSelection",
       [](ui::Dialog& d) {
         d.SetItems(IDC_CONTRACT_LIST, ManyRows());
         d.SetItems(IDC_CONTRACT_DROP_LIST, ManyRows());
       },
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         KeysMoveTheSelection(rig, d, proc, IDC_CONTRACT_LIST, kLbnSelChange, true);
         KeysMoveTheSelection(rig, d, proc, IDC_CONTRACT_DROP_LIST, kCbnSelChange, false);
         // The last key pressed on this list was Home, so its text must be that of the first row.
         EXPECT_EQ(d.GetText(IDC_CONTRACT_DROP_LIST, 80), "row 00");
       })},
       nullptr, nullptr, true},
      {"KeysMoveTheSelectionOfAListFedByAModel", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         ProgramRows model(ManyRows());
         d.SetListModel(IDC_CONTRACT_SORTED_LIST, &model);
         KeysMoveTheSelection(rig, d, proc, IDC_CONTRACT_SORTED_LIST, kLbnSelChange, true);
         // The model ends with this body while the dialog lives on, so the list must let go of it
         // first.
         d.SetListModel(IDC_CONTRACT_SORTED_LIST, nullptr);
       })},
       nullptr, nullptr, true},
      {"ALetterTypedInAListFindsTheNextRowStartingWithIt",
       [](ui::Dialog& d) {
         d.SetItems(IDC_CONTRACT_LIST, kLetterRows);
         d.SetItems(IDC_CONTRACT_DROP_LIST, kLetterRows);
       },
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         LettersFindRows(rig, d, proc, IDC_CONTRACT_LIST, kLbnSelChange);
         LettersFindRows(rig, d, proc, IDC_CONTRACT_DROP_LIST, kCbnSelChange);
         // The final letter matched no row, so the "Bravo" found by the one before it is still
         // shown.
         EXPECT_EQ(d.GetText(IDC_CONTRACT_DROP_LIST, 80), "Bravo");
         ProgramRows model(kLetterRows);
         d.SetListModel(IDC_CONTRACT_SORTED_LIST, &model);
         LettersFindRows(rig, d, proc, IDC_CONTRACT_SORTED_LIST, kLbnSelChange);
         d.SetListModel(IDC_CONTRACT_SORTED_LIST, nullptr);
       })},
       nullptr, nullptr, true},
      {"MessageBoxesShowTheirStyleAndReturnTheButtonPressed", NoInit,
       {Step{std::nullopt, BoxAnswers(), [](Rig& rig, ui::Dialog& d, ContractProc&) {
               std::vector<int> results, expected;
               std::vector<ShownBox> shown;
               // One step opens the boxes in a row, and they use up the answers from the script in
               // the same order. The loop therefore has to follow the order of the table.
               for (const BoxCase& c : BoxCases()) {
                 results.push_back(rig.host().MessageBox(&d, c.shown.text, "Check", c.style));
                 expected.push_back(c.result);
                 shown.push_back(c.shown);
               }
               EXPECT_EQ(results, expected);
               EXPECT_EQ(rig.Boxes(), shown);
             }}}},
      {"AnOwnerlessBoxNamesNoOwner", NoInit,
       {Step{std::nullopt, {"ok"}, [](Rig& rig, ui::Dialog&, ContractProc&) {
               // The script rig reads the owner from the transcript, where a box without one is
               // written as "none".
               EXPECT_EQ(rig.host().MessageBox(nullptr, "Alone", "Orvalis", ui::mb::kOk | ui::mb::kIconInformation),
                         ui::kIdOk);
               EXPECT_EQ(rig.Boxes(),
                         (std::vector<ShownBox>{{"none", "Orvalis", "Alone", "information", "ok", "ok"}}));
             }}}},
      {"CaptionStartsAsTheTemplateSaysAndFollowsSetCaption", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         EXPECT_EQ(rig.Caption(d), "Template caption");
         d.SetCaption("Orvalis Remote Setup Wizard");
         EXPECT_EQ(rig.Caption(d), "Orvalis Remote Setup Wizard");
       })}},
      {"CaptionSetAtOpening", [](ui::Dialog& d) { d.SetCaption("Orvalis Remote Setup Wizard for Windows 95"); },
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         EXPECT_EQ(rig.Caption(d), "Orvalis Remote Setup Wizard for Windows 95");
       })}},
      {"PaintingAtOpeningAndAfterInvalidate", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc& proc) {
         ASSERT_TRUE(rig.WhenIdle([&] { return proc.paints > 0; }));
         // The count is kept before Invalidate, so the next check can be met only by a new paint
         // and not by the one at opening.
         const int painted = proc.paints;
         d.Invalidate();
         EXPECT_TRUE(rig.WhenIdle([&] { return proc.paints > painted; }));
         const ui::Rect frame = d.ControlRect(IDC_CONTRACT_FRAME);
         const ui::Rect client = d.ClientRect();
         EXPECT_GT(frame.Width(), 0);
         EXPECT_TRUE(frame.left >= client.left && frame.right <= client.right && frame.top >= client.top &&
                     frame.bottom <= client.bottom);
         EXPECT_EQ(rig.ColourAt(d, {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}), kGreen);
         // Must be the same row as in the paint handler below, two below the frame. Being outside
         // the green fill, it shows the line alone.
         const int y = frame.bottom + 2;
         EXPECT_EQ(rig.ColourAt(d, {frame.left, y}), kRed);
         EXPECT_NE(rig.ColourAt(d, {frame.right, y}), kRed);  // a line's end point is not drawn
       })},
       nullptr,
       [](ui::Dialog& d, ui::Painter& p) {
         // The rectangle is asked for at paint time, as the step does for its own checks, so both
         // work from the same frame.
         const ui::Rect frame = d.ControlRect(IDC_CONTRACT_FRAME);
         p.FillRect(frame, kGreen);
         p.SetPen(kRed);
         p.Line({frame.left, frame.bottom + 2}, {frame.right, frame.bottom + 2});
         // The size the bitmap has on screen; nothing for a bitmap that is not there.
         EXPECT_EQ(p.BitmapSize("contract_logo").value_or(ui::Point{}).x, 48);
         EXPECT_EQ(p.BitmapSize("CONTRACT_LOGO").value_or(ui::Point{}).y, 24);
         EXPECT_FALSE(p.BitmapSize("NO_SUCH_BITMAP").has_value());
         p.DrawBitmap("CONTRACT_LOGO", {0, 0}, 47, 23);
       }},
  };
  return kCases;
}

std::unique_ptr<Rig> MakeScriptRig() { return std::make_unique<ScriptRig>(); }

// Runs one case on one kind of host with a rig and a procedure of its own, so no rows, commands or
// transcript carry over from another case.
TEST_P(HostContract, BehavesAlike) {
  const auto& [kind, c] = GetParam();
  std::unique_ptr<Rig> rig = kind.make();
  ContractProc proc;
  proc.init = c.init;
  proc.onCommand = c.onCommand;
  proc.onPaint = c.onPaint;
  // Checked before Run, so a host without list keys is skipped and no dialog is opened.
  if (c.needsListKeys && !rig->HasListKeys()) GTEST_SKIP() << rig->Name() << " host users have no keys in a list";
  // A run that stops early, for instance because the script ended too soon, must not pass merely
  // because the later checks never ran. Hence the result is checked as well.
  EXPECT_EQ(rig->Run(proc, c.steps), ui::kIdOk) << "the steps did not all run";
}

}  // namespace hostcontract
