// What a wizard's dialog layer needs of a dialog host, as one table of cases
// run against both hosts: the script host under a script, and the Qt host
// offscreen with its message boxes answered by the test. A case that passes
// on one host and fails on the other is drift between the two.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <cctype>
#include <deque>
#include <set>
#include <sstream>

#include "tests/qt/data/host_contract_ids.h"
#include "qt_test_support.h"
#include "ui/script/script_dialog.h"
#include "ui/script/script_host.h"

namespace qttest {
namespace {

using namespace ui::notify;


struct ShownBox {
  std::string owner, caption, text, icon, buttons, defaultButton;
  bool operator==(const ShownBox&) const = default;
};

void PrintTo(const ShownBox& b, std::ostream* out) {
  *out << "{owner=" << b.owner << " caption=" << b.caption << " text=" << b.text << " icon=" << b.icon
       << " buttons=" << b.buttons << " default=" << b.defaultButton << "}";
}

class Rig;

// The case's procedure: it records the commands it gets (but the Run
// button's) and the paints, and runs a step each time Run is pressed.
class ContractProc final : public ui::DialogProc {
 public:
  std::vector<Command> commands;
  int paints = 0;
  std::function<void(ui::Dialog&, int, int)> onCommand;
  std::function<void(ui::Dialog&, ui::Painter&)> onPaint;
  std::function<void(ui::Dialog&)> init;
  std::function<void(ui::Dialog&)> runStep;  // set by the runner

  void OnInit(ui::Dialog& d) override {
    if (init) init(d);
  }
  void OnCommand(ui::Dialog& d, int id, int code) override {
    if (id == IDC_CONTRACT_RUN && code == kBnClicked) {
      runStep(d);
      return;
    }
    commands.push_back({id, code});
    if (onCommand) onCommand(d, id, code);
  }
  std::vector<Command> WithCode(int code) const {
    std::vector<Command> out;
    for (const Command& c : commands) {
      if (c.code == code) out.push_back(c);
    }
    return out;
  }
  void OnPaint(ui::Dialog& d, ui::Painter& p) override {
    ++paints;
    if (onPaint) onPaint(d, p);
  }
};

struct Step {
  // What the user does before pressing Run: picks a row of a list (id, row).
  std::optional<std::pair<int, int>> userSelects;
  // The buttons that close the step's message boxes, in order.
  std::vector<std::string> answers;
  std::function<void(Rig&, ui::Dialog&, ContractProc&)> body;
};

// One host under test, and what the user would see on it.
class Rig {
 public:
  virtual ~Rig() = default;
  virtual const char* Name() const = 0;
  // Runs the dialog CONTRACT modally; each step runs when Run is pressed,
  // and the dialog ends with kIdOk after the last. Returns RunModal's result.
  virtual int Run(ContractProc& proc, const std::vector<Step>& steps) = 0;
  virtual ui::Host& host() = 0;
  virtual std::vector<ShownBox> Boxes() = 0;
  virtual std::string Caption(ui::Dialog& d) = 0;
  virtual int Focused(ui::Dialog& d) = 0;  // 0: no control
  virtual std::string SelectedText(ui::Dialog& d, int id) = 0;
  // Lets the program wait for the user, as between two user actions, until
  // condition holds; false when it never does.
  virtual bool WhenIdle(const std::function<bool()>& condition) = 0;
  // The colour the user sees at a point in painter coordinates; nullopt
  // where the procedure drew nothing the host can tell.
  virtual std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) = 0;

 protected:
  // The procedure's step runner: the steps in order, then the end.
  static void Sequence(ContractProc& proc, const std::vector<Step>& steps, Rig& rig) {
    auto next = std::make_shared<std::size_t>(0);
    proc.runStep = [&proc, &steps, &rig, next](ui::Dialog& d) {
      if (*next >= steps.size()) return;
      const Step& step = steps[(*next)++];
      if (step.body) step.body(rig, d, proc);
      if (*next == steps.size()) d.End(ui::kIdOk);
    };
  }
};

ui::ResourceScript ContractResources() { return TestResources("host_contract.rc"); }

// ---------------------------------------------------------------------------
// The script host: the steps become script lines, what it showed is read
// back from the transcript and from the dialog's dump.

// A TEXT of the transcript at the start of s (a quoted string with escapes);
// s is left after it.
std::string Unquote(std::string_view& s) {
  std::string out;
  if (s.empty() || s.front() != '"') return out;
  std::size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char e = s[++i];
    if (e == 'n') out += '\n';
    else if (e == 't') out += '\t';
    else if (e == 'r') out += '\r';
    else if (e == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else out += e;
  }
  s.remove_prefix(std::min(s.size(), i + 1));
  return out;
}

// The value after "key=" in a transcript line: a word or a TEXT.
std::string Field(std::string_view line, std::string_view key) {
  const std::size_t at = line.find(" " + std::string(key) + "=");
  if (at == std::string_view::npos) return "?";
  std::string_view rest = line.substr(at + key.size() + 2);
  if (!rest.empty() && rest.front() == '"') return Unquote(rest);
  return std::string(rest.substr(0, rest.find(' ')));
}

// The buttons of a box as the transcript names them, in order.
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

class ScriptRig final : public Rig {
 public:
  const char* Name() const override { return "Script"; }

  int Run(ContractProc& proc, const std::vector<Step>& steps) override {
    std::string script;
    for (const Step& step : steps) {
      if (step.userSelects) {
        script += "select " + std::to_string(step.userSelects->first) + " " +
                  std::to_string(step.userSelects->second) + "\n";
      }
      script += "click " + std::to_string(IDC_CONTRACT_RUN) + "\n";
      for (const std::string& answer : step.answers) script += "answer " + answer + "\n";
    }
    host_ = ui::MakeScriptHost(ContractResources(), script, transcript_, {});
    Sequence(proc, steps, *this);
    try {
      return host_->RunModal("CONTRACT", proc, nullptr);
    } catch (const ui::ProgramExit& exit) {
      ADD_FAILURE() << "the script host stopped:\n" << transcript_.str();
      return -exit.status;
    }
  }

  ui::Host& host() override { return *host_; }

  std::vector<ShownBox> Boxes() override {
    std::vector<ShownBox> boxes;
    std::istringstream in(transcript_.str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("box ", 0) != 0) continue;
      const std::string buttons = Field(line, "buttons");
      const std::vector<std::string> names = ButtonNames(buttons);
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
    const ui::script::ControlState* c = Script(d).Find(id);
    return c && c->textSelected ? c->text : std::string();
  }

  bool WhenIdle(const std::function<bool()>& condition) override {
    ui::PaintWaitingDialogs(*host_);
    return condition();
  }

  std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) override {
    const std::vector<ui::script::PaintOp>& ops = Script(d).LastPaint();
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
      if (Covers(*op, p)) return op->colour;
    }
    return std::nullopt;
  }

 private:
  static ui::script::ScriptDialog& Script(ui::Dialog& d) { return dynamic_cast<ui::script::ScriptDialog&>(d); }

  // Fills, and lines along an axis, without their end point.
  static bool Covers(const ui::script::PaintOp& op, ui::Point p) {
    using Kind = ui::script::PaintOp::Kind;
    if (op.kind == Kind::kFill) {
      return p.x >= op.rect.left && p.x < op.rect.right && p.y >= op.rect.top && p.y < op.rect.bottom;
    }
    if (op.kind != Kind::kLine) return false;
    const auto within = [](int v, int from, int to) { return from < to ? v >= from && v < to : v <= from && v > to; };
    if (op.from.y == op.to.y) return p.y == op.from.y && within(p.x, op.from.x, op.to.x);
    if (op.from.x == op.to.x) return p.x == op.from.x && within(p.y, op.from.y, op.to.y);
    return false;
  }

  std::ostringstream transcript_;
  std::unique_ptr<ui::Host> host_;
};

// ---------------------------------------------------------------------------
// The Qt host: the user's actions through the widgets, message boxes
// answered as they appear.

const char* IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical: return "stop";
    case QMessageBox::Question: return "question";
    case QMessageBox::Warning: return "exclamation";
    case QMessageBox::Information: return "information";
    default: return "none";
  }
}

const std::vector<std::pair<QMessageBox::StandardButton, std::string>>& StandardButtonNames() {
  static const std::vector<std::pair<QMessageBox::StandardButton, std::string>> kNames = {
      {QMessageBox::Ok, "ok"},         {QMessageBox::Cancel, "cancel"}, {QMessageBox::Abort, "abort"},
      {QMessageBox::Retry, "retry"},   {QMessageBox::Ignore, "ignore"}, {QMessageBox::Yes, "yes"},
      {QMessageBox::No, "no"}};
  return kNames;
}

std::string NameOf(QMessageBox::StandardButton button) {
  for (const auto& [standard, name] : StandardButtonNames()) {
    if (standard == button) return name;
  }
  return "?";
}

// The transcript's name of a box's set of buttons.
std::string ButtonsOf(const QMessageBox& box) {
  std::set<std::string> present;
  for (QAbstractButton* b : box.buttons()) present.insert(NameOf(box.standardButton(b)));
  for (const char* name : {"ok", "okcancel", "abortretryignore", "yesnocancel", "yesno", "retrycancel"}) {
    const std::vector<std::string> names = ButtonNames(name);
    if (std::set<std::string>(names.begin(), names.end()) == present) return name;
  }
  return "?";
}

class QtRig final : public Rig {
 public:
  const char* Name() const override { return "Qt"; }

  int Run(ContractProc& proc, const std::vector<Step>& steps) override {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    host_ = ui::MakeQtHost(argc, argv, ContractResources());
    for (const Step& step : steps) answers_.insert(answers_.end(), step.answers.begin(), step.answers.end());
    Sequence(proc, steps, *this);

    // Boxes are answered as they appear, from whatever loop is running.
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [this] { AnswerVisibleBox(); });
    boxWatch.start(5);

    ui::Dialog* dialog = nullptr;
    auto wrappedInit = proc.init;
    proc.init = [&dialog, wrappedInit](ui::Dialog& d) {
      dialog = &d;
      if (wrappedInit) wrappedInit(d);
    };
    QTimer::singleShot(0, [this, &dialog, &steps] {
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(WaitActive(*dialog));
      PressRun(*dialog, steps, 0);
    });
    const int result = host_->RunModal("CONTRACT", proc, nullptr);
    boxWatch.stop();
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left over";
    host_.reset();
    QApplication::processEvents();
    return result;
  }

  ui::Host& host() override { return *host_; }
  std::vector<ShownBox> Boxes() override { return boxes_; }
  std::string Caption(ui::Dialog& d) override { return Shown(d).Window()->windowTitle().toStdString(); }

  int Focused(ui::Dialog& d) override {
    ui::qthost::Control* c = Shown(d).ControlContaining(QApplication::focusWidget());
    return c != nullptr ? c->Id() : 0;
  }

  std::string SelectedText(ui::Dialog& d, int id) override {
    QWidget* w = Shown(d).ControlWidget(id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    return edit != nullptr ? edit->selectedText().toStdString() : std::string();
  }

  bool WhenIdle(const std::function<bool()>& condition) override { return QTest::qWaitFor(condition, 5000); }

  std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) override {
    const QColor c = Shown(d).Window()->grab().toImage().pixelColor(p.x, p.y);
    return ui::Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
  }

 private:
  void PressRun(ui::Dialog& d, const std::vector<Step>& steps, std::size_t index) {
    if (index >= steps.size() || !Shown(d).Alive() || Shown(d).Ended()) return;
    if (const auto& pick = steps[index].userSelects) UserSelects(d, pick->first, pick->second);
    Widget<QPushButton>(d, IDC_CONTRACT_RUN)->click();
    QTimer::singleShot(0, [this, &d, &steps, index] { PressRun(d, steps, index + 1); });
  }

  // The user drops the list and clicks the row.
  static void UserSelects(ui::Dialog& d, int id, int row) {
    auto* combo = Widget<QComboBox>(d, id);
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    auto* popup = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(popup, nullptr);
    QTRY_VERIFY(popup->isVisible());
    const QRect rect = popup->visualRect(popup->model()->index(row, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, rect.center());
  }

  void AnswerVisibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A mark on the box itself: a later box may get a freed one's address.
      if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) continue;
      box->setProperty("answered", true);
      std::string owner = "none";
      for (ui::qthost::QtDialog* open : static_cast<ui::qthost::QtHost&>(*host_).OpenDialogs()) {
        if (box->parentWidget() == open->Window()) owner = open->TemplateName();
      }
      boxes_.push_back({owner, box->windowTitle().toStdString(), box->text().toStdString(), IconName(box->icon()),
                        ButtonsOf(*box),
                        box->defaultButton() != nullptr ? NameOf(box->standardButton(box->defaultButton())) : "?"});
      if (answers_.empty()) {
        ADD_FAILURE() << "a message box nobody answers: " << boxes_.back().text;
        box->reject();
        return;
      }
      const std::string answer = answers_.front();
      answers_.pop_front();
      QAbstractButton* button = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        if (NameOf(box->standardButton(b)) == answer) button = b;
      }
      if (button == nullptr) {
        ADD_FAILURE() << "the message box has no " << answer << " button";
        box->reject();
        return;
      }
      button->click();
      return;
    }
  }

  std::unique_ptr<ui::Host> host_;
  std::deque<std::string> answers_;
  std::vector<ShownBox> boxes_;
};

// ---------------------------------------------------------------------------
// The cases.

struct HostCase {
  const char* name;
  std::function<void(ui::Dialog&)> init;  // the procedure's opening
  std::vector<Step> steps;
  std::function<void(ui::Dialog&, int, int)> onCommand = nullptr;
  std::function<void(ui::Dialog&, ui::Painter&)> onPaint = nullptr;
};

using Body = std::function<void(Rig&, ui::Dialog&, ContractProc&)>;
Step Do(Body body) { return Step{std::nullopt, {}, std::move(body)}; }

void NoInit(ui::Dialog&) {}

const ui::Rgb kGreen{0, 200, 0};
const ui::Rgb kRed{220, 0, 0};

struct BoxCase {
  unsigned style;
  std::string answer;
  int result;
  ShownBox shown;
};

const std::vector<BoxCase>& BoxCases() {
  using namespace ui::mb;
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

std::vector<std::string> BoxAnswers() {
  std::vector<std::string> answers;
  for (const BoxCase& c : BoxCases()) answers.push_back(c.answer);
  return answers;
}

// The focused field (the first tab stop) stops taking the focus: it hears
// that it lost it, and no other control gets it.
HostCase FocusedControlGoes(const char* name, void (*takeAway)(ui::Dialog&)) {
  return {name, NoInit, {Do([takeAway](Rig& rig, ui::Dialog& d, ContractProc& proc) {
            proc.commands.clear();
            takeAway(d);
            EXPECT_EQ(rig.Focused(d), 0);
            EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_CONTRACT_NAME, kEnKillFocus}}));
          })}};
}

const std::vector<HostCase>& Cases() {
  static const std::vector<HostCase> kCases = {
      {"ShowHideAndEnableAsTheProgramReadsThem", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc&) {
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
         EXPECT_EQ(rig.Focused(d), IDC_CONTRACT_PAGE_FIELD);
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_PAGE_FIELD), "imported");
       })}},
      {"TextReadsHoldAtMostTheBufferLessOne", NoInit,
       {Do([](Rig&, ui::Dialog& d, ContractProc& proc) {
         proc.commands.clear();
         const std::string hundred(100, 'x');
         d.SetText(IDC_CONTRACT_NAME, hundred);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 80), std::string(79, 'x'));
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME), hundred);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 0), "");
         d.SetText(IDC_CONTRACT_COMBO, hundred);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), std::string(79, 'x'));
         // A character is never cut in two; bytes that are not UTF-8 are
         // characters of their own.
         std::string accented;
         for (int i = 0; i < 50; ++i) accented += "\xC3\xA9";
         d.SetText(IDC_CONTRACT_NAME, accented);
         EXPECT_EQ(d.GetText(IDC_CONTRACT_NAME, 80), accented.substr(0, 78));
         d.SetText(IDC_CONTRACT_NAME, "abc\xB0\xB0");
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
         d.SetText(IDC_CONTRACT_NAME, "Bo");
         EXPECT_EQ(rig.SelectedText(d, IDC_CONTRACT_NAME), "");
       })}},
      {"SelectingTheWholeTextOfAComboBoxField", NoInit,
       {Do([](Rig& rig, ui::Dialog& d, ContractProc&) {
         d.AddItem(IDC_CONTRACT_COMBO, "Eastern      EST5EDT");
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
          d.SetText(IDC_CONTRACT_COMBO, "typed");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), -1);
          EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), "typed");
          EXPECT_EQ(d.GetSelection(999), -1);
          EXPECT_EQ(d.AddItem(999, "x"), -1);
          // A list without an edit part takes a text only as one of its rows.
          d.AddItem(IDC_CONTRACT_DROP_LIST, "one");
          d.AddItem(IDC_CONTRACT_DROP_LIST, "two");
          d.SetText(IDC_CONTRACT_DROP_LIST, "TWO");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_DROP_LIST), 1);
          EXPECT_EQ(d.GetText(IDC_CONTRACT_DROP_LIST, 80), "two");
          d.SetText(IDC_CONTRACT_DROP_LIST, "three");
          EXPECT_EQ(d.GetSelection(IDC_CONTRACT_DROP_LIST), 1);
        }),
        Step{std::make_pair(IDC_CONTRACT_COMBO, 1), {}, [](Rig&, ui::Dialog& d, ContractProc& proc) {
               EXPECT_EQ(proc.WithCode(kCbnSelChange), (std::vector<Command>{{IDC_CONTRACT_COMBO, kCbnSelChange}}));
               EXPECT_EQ(d.GetSelection(IDC_CONTRACT_COMBO), 1);
               // The procedure put the row's code into the field.
               EXPECT_EQ(d.GetText(IDC_CONTRACT_COMBO, 80), "CST6CDT");
             }}},
       [](ui::Dialog& d, int id, int code) {
         if (id == IDC_CONTRACT_COMBO && code == kCbnSelChange) {
           const int row = d.GetSelection(IDC_CONTRACT_COMBO);
           const char* codes[] = {"EST5EDT", "CST6CDT", "MST7MDT"};
           if (row >= 0 && row < 3) d.SetText(IDC_CONTRACT_COMBO, codes[row]);
         }
       }},
      {"MessageBoxesShowTheirStyleAndReturnTheButtonPressed", NoInit,
       {Step{std::nullopt, BoxAnswers(), [](Rig& rig, ui::Dialog& d, ContractProc&) {
               std::vector<int> results, expected;
               std::vector<ShownBox> shown;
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
         const int painted = proc.paints;
         d.Invalidate();
         EXPECT_TRUE(rig.WhenIdle([&] { return proc.paints > painted; }));
         const ui::Rect frame = d.ControlRect(IDC_CONTRACT_FRAME);
         const ui::Rect client = d.ClientRect();
         EXPECT_GT(frame.Width(), 0);
         EXPECT_TRUE(frame.left >= client.left && frame.right <= client.right && frame.top >= client.top &&
                     frame.bottom <= client.bottom);
         EXPECT_EQ(rig.ColourAt(d, {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}), kGreen);
         const int y = frame.bottom + 2;
         EXPECT_EQ(rig.ColourAt(d, {frame.left, y}), kRed);
         EXPECT_NE(rig.ColourAt(d, {frame.right, y}), kRed);  // a line's end point is not drawn
       })},
       nullptr,
       [](ui::Dialog& d, ui::Painter& p) {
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

using RigMaker = std::function<std::unique_ptr<Rig>()>;

struct HostKind {
  const char* name;
  RigMaker make;
};

void PrintTo(const HostKind& k, std::ostream* out) { *out << k.name; }
void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class HostContract : public ::testing::TestWithParam<std::tuple<HostKind, HostCase>> {};

TEST_P(HostContract, BehavesAlike) {
  const auto& [kind, c] = GetParam();
  std::unique_ptr<Rig> rig = kind.make();
  ContractProc proc;
  proc.init = c.init;
  proc.onCommand = c.onCommand;
  proc.onPaint = c.onPaint;
  EXPECT_EQ(rig->Run(proc, c.steps), ui::kIdOk) << "the steps did not all run";
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostContract,
    ::testing::Combine(::testing::Values(HostKind{"Script", [] { return std::make_unique<ScriptRig>(); }},
                                         HostKind{"Qt", [] { return std::make_unique<QtRig>(); }}),
                       ::testing::ValuesIn(Cases())),
    [](const ::testing::TestParamInfo<std::tuple<HostKind, HostCase>>& param) {
      return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace qttest
