#pragma once
// What a wizard's dialog layer needs of a dialog host, as one table of cases
// that every host runs: the script host under a script, the Qt host
// offscreen (tests/qt) and the Win32 host under Wine (tests/win32), each
// with its message boxes answered by the test. A case that passes on one
// host and fails on another is drift between them. A host's test program
// gives a Rig for it and instantiates HostContract with the hosts it runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/host_contract_ids.h"
#include "ui/dialog_host.h"
#include "ui/resource_script.h"

namespace hostcontract {

struct Command {
  int id;
  int code;
  bool operator==(const Command&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Command& c) {
  return out << "{" << c.id << ", " << c.code << "}";
}

struct ShownBox {
  std::string owner, caption, text, icon, buttons, defaultButton;
  bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& b, std::ostream* out) {
  *out << "{owner=" << b.owner << " caption=" << b.caption << " text=" << b.text << " icon=" << b.icon
       << " buttons=" << b.buttons << " default=" << b.defaultButton << "}";
}

class Rig;

// The keys a user presses in a list box or a closed drop-down list.
enum class ListKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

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
    if (id == IDC_CONTRACT_RUN && code == ui::notify::kBnClicked) {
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
  // What the user does before pressing Run: picks a row of a list box or of
  // a combo box's dropped list (id, row) with the mouse.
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
  // Whether the host's user has keys in a list at all; a script chooses rows
  // with select only.
  virtual bool HasListKeys() const { return true; }
  // The user presses key in list id, or types a letter there (each letter a
  // search of its own, as after a pause).
  virtual void PressKey(ui::Dialog& d, int id, ListKey key) = 0;
  virtual void TypeLetter(ui::Dialog& d, int id, char letter) = 0;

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

// The resources of the dialog CONTRACT (host_contract.rc, embedded).
ui::ResourceScript ContractResources();


struct HostCase {
  const char* name;
  std::function<void(ui::Dialog&)> init;  // the procedure's opening
  std::vector<Step> steps;
  std::function<void(ui::Dialog&, int, int)> onCommand = nullptr;
  std::function<void(ui::Dialog&, ui::Painter&)> onPaint = nullptr;
  bool needsListKeys = false;  // skipped on a host without them
};

const std::vector<HostCase>& Cases();

// The buttons of a box as the transcript names them ("okcancel"), in order.
std::vector<std::string> ButtonNames(const std::string& buttons);
// The transcript's name of a box's set of buttons ("ok", "cancel"); "?"
// when it is none of MessageBox's sets.
std::string ButtonSetName(const std::set<std::string>& present);

// The script host's rig.
std::unique_ptr<Rig> MakeScriptRig();

using RigMaker = std::function<std::unique_ptr<Rig>()>;

struct HostKind {
  const char* name;
  RigMaker make;
};

inline void PrintTo(const HostKind& k, std::ostream* out) { *out << k.name; }
inline void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class HostContract : public ::testing::TestWithParam<std::tuple<HostKind, HostCase>> {};

// "<host>_<case>".
inline std::string CaseName(const ::testing::TestParamInfo<std::tuple<HostKind, HostCase>>& param) {
  return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
}

}  // namespace hostcontract
