// The shared host cases (tests/support/host_contract.h) on the script host
// and on the Qt host offscreen, with its message boxes answered by the test.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <deque>
#include <set>

#include "qt_test_support.h"
#include "tests/support/host_contract.h"

namespace qttest {
namespace {

using hostcontract::ContractProc;
using hostcontract::ContractResources;
using hostcontract::HostContract;
using hostcontract::HostKind;
using hostcontract::Rig;
using hostcontract::ShownBox;
using hostcontract::Step;

// ---------------------------------------------------------------------------
// The Qt host: the user's actions through the widgets, message boxes
// answered as they appear.

const char* IconName(QMessageBox::Icon icon) {
  // Boxes without an icon, and any value not listed, come out as "none".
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

// A button outside the table gives "?", which also covers NoButton.
std::string NameOf(QMessageBox::StandardButton button) {
  for (const auto& [standard, name] : StandardButtonNames()) {
    if (standard == button) return name;
  }
  return "?";
}

// The transcript's name of a box's set of buttons.
std::string ButtonsOf(const QMessageBox& box) {
  // The set sorts the names, so the order in which the platform's style lays out the buttons does
  // not affect the result.
  std::set<std::string> present;
  for (QAbstractButton* b : box.buttons()) present.insert(NameOf(box.standardButton(b)));
  return hostcontract::ButtonSetName(present);
}

// Drives a modal dialog from inside its own event loop. Run blocks in RunModal, while one timer
// presses the Run button step by step and another answers message boxes and records them for
// Boxes().
class QtRig final : public Rig {
 public:
  const char* Name() const override { return "Qt"; }

  int Run(ContractProc& proc, const std::vector<Step>& steps) override {
    // QApplication refers to argc and argv for as long as it lives, so they are static and not
    // locals of one call.
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    host_ = ui::MakeQtHost(argc, argv, ContractResources());
    // The answers of all steps form one queue, used in the order the boxes appear: steps answering
    // {ok} and {yes, no} give ok, yes, no.
    for (const Step& step : steps) answers_.insert(answers_.end(), step.answers.begin(), step.answers.end());
    Sequence(proc, steps, *this);

    // Boxes are answered as they appear, from whatever loop is running.
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [this] { AnswerVisibleBox(); });
    boxWatch.start(5);

    ui::Dialog* dialog = nullptr;
    auto wrappedInit = proc.init;
    // Wrapping init is how the rig gets hold of the dialog, which exists only once RunModal has
    // made it. The case's own init still runs, if it has one.
    proc.init = [&dialog, wrappedInit](ui::Dialog& d) {
      dialog = &d;
      if (wrappedInit) wrappedInit(d);
    };
    // A zero timer fires only when an event loop runs, so this waits until RunModal has started
    // one, by which time init must have set the pointer.
    QTimer::singleShot(0, [this, &dialog, &steps] {
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(WaitActive(*dialog));
      PressRun(*dialog, steps, 0);
    });
    const int result = host_->RunModal("CONTRACT", proc, nullptr);
    boxWatch.stop();
    // An answer left over means that an expected box never appeared.
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left over";
    host_.reset();
    QApplication::processEvents();
    return result;
  }

  ui::Host& host() override { return *host_; }
  std::vector<ShownBox> Boxes() override { return boxes_; }
  std::string Caption(ui::Dialog& d) override { return Shown(d).Window()->windowTitle().toStdString(); }

  int Focused(ui::Dialog& d) override {
    // Focus may sit on a widget inside a control, such as the line edit of a combo box, so the
    // control around it is looked up. 0 means that no control has the focus.
    ui::qthost::Control* c = Shown(d).ControlContaining(QApplication::focusWidget());
    return c != nullptr ? c->Id() : 0;
  }

  std::string SelectedText(ui::Dialog& d, int id) override {
    QWidget* w = Shown(d).ControlWidget(id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // A combo box that cannot be edited has no line edit, and the result is then empty.
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    return edit != nullptr ? edit->selectedText().toStdString() : std::string();
  }

  bool WhenIdle(const std::function<bool()>& condition) override { return QTest::qWaitFor(condition, 5000); }

  void PressKey(ui::Dialog& d, int id, hostcontract::ListKey key) override {
    using hostcontract::ListKey;
    const std::pair<ListKey, Qt::Key> kKeys[] = {{ListKey::kUp, Qt::Key_Up},         {ListKey::kDown, Qt::Key_Down},
                                                 {ListKey::kPageUp, Qt::Key_PageUp}, {ListKey::kPageDown, Qt::Key_PageDown},
                                                 {ListKey::kHome, Qt::Key_Home},     {ListKey::kEnd, Qt::Key_End}};
    for (const auto& [listKey, qtKey] : kKeys) {
      if (listKey == key) QTest::keyClick(Shown(d).ControlWidget(id), qtKey);
    }
  }

  void TypeLetter(ui::Dialog& d, int id, char letter) override {
    // A letter typed within the keyboard input interval of the one before
    // goes on the same search; the interval is cut short for the test.
    const int interval = QApplication::keyboardInputInterval();
    // Waiting 5 ms against an interval of 1 ms makes each letter start a new search. The old
    // interval is put back afterwards because it belongs to the whole application.
    QApplication::setKeyboardInputInterval(1);
    QTest::qWait(5);
    QTest::keyClick(Shown(d).ControlWidget(id), letter);
    QApplication::setKeyboardInputInterval(interval);
  }

  std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) override {
    // The point is used as a pixel of the grabbed image, which matches window coordinates at a
    // device pixel ratio of 1.
    const QColor c = Shown(d).Window()->grab().toImage().pixelColor(p.x, p.y);
    return ui::Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
  }

 private:
  void PressRun(ui::Dialog& d, const std::vector<Step>& steps, std::size_t index) {
    // The click before may have ended the dialog, so its state is checked before any widget is
    // touched.
    if (index >= steps.size() || !Shown(d).Alive() || Shown(d).Ended()) return;
    if (const auto& pick = steps[index].userSelects) UserSelects(d, pick->first, pick->second);
    // click() runs the handler at once and returns after any modal box it opened has been
    // answered. Only then is the next step queued, so steps never overlap.
    Widget<QPushButton>(d, IDC_CONTRACT_RUN)->click();
    QTimer::singleShot(0, [this, &d, &steps, index] { PressRun(d, steps, index + 1); });
  }

  // The user clicks the row of a list box, or drops the list of a combo box
  // and clicks the row there.
  static void UserSelects(ui::Dialog& d, int id, int row) {
    if (auto* list = qobject_cast<QListView*>(Shown(d).ControlWidget(id))) {
      const QRect rect = list->visualRect(list->model()->index(row, 0));
      // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
      // list itself.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
      return;
    }
    auto* combo = Widget<QComboBox>(d, id);
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    auto* popup = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(popup, nullptr);
    QTRY_VERIFY(popup->isVisible());
    const QRect rect = popup->visualRect(popup->model()->index(row, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Handles at most one box per tick; another one waits for the next.
  void AnswerVisibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A mark on the box itself: a later box may get a freed one's address.
      if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) continue;
      // Set before the click: the box can still be visible when the timer fires again, and would
      // otherwise use up a second answer.
      box->setProperty("answered", true);
      std::string owner = "none";
      // The owner stays "none" when the box's parent is not the window of an open dialog.
      for (ui::qthost::QtDialog* open : static_cast<ui::qthost::QtHost&>(*host_).OpenDialogs()) {
        if (box->parentWidget() == open->Window()) owner = open->TemplateName();
      }
      boxes_.push_back({owner, box->windowTitle().toStdString(), box->text().toStdString(), IconName(box->icon()),
                        ButtonsOf(*box),
                        box->defaultButton() != nullptr ? NameOf(box->standardButton(box->defaultButton())) : "?"});
      // The box is rejected as well as reported, since its modal loop would otherwise keep the
      // test hanging.
      if (answers_.empty()) {
        ADD_FAILURE() << "a message box nobody answers: " << boxes_.back().text;
        box->reject();
        return;
      }
      const std::string answer = answers_.front();
      answers_.pop_front();
      QAbstractButton* button = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        // Answers are matched by name, so a step's answer must be spelled as in
        // StandardButtonNames.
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

// Combine runs each contract case on both hosts, so a case added to Cases() is tested on the two
// without a change here.
INSTANTIATE_TEST_SUITE_P(Hosts, HostContract,
                         ::testing::Combine(::testing::Values(HostKind{"Script", hostcontract::MakeScriptRig},
                                                              HostKind{"Qt", [] { return std::make_unique<QtRig>(); }}),
                                            ::testing::ValuesIn(hostcontract::Cases())),
                         hostcontract::CaseName);

}  // namespace
}  // namespace qttest
