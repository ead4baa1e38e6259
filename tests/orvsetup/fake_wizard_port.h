/*
 * Lets page code run without a window: the constructor fills one map from the dialog template, the
 * overrides read and change that map, and a test inspects it afterwards along with the recorded
 * questions and warnings. Answers must be queued before the code under test asks, since a question
 * that finds the queue empty fails the test.
 */
#pragma once
// A WizardPort over controls kept in memory: the controls of the CONFIG
// dialog as its template creates them, the questions asked with the answers
// given, the warnings shown.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "orvsetup/wizard/wizard_port.h"
#include "resources/orvsetup_ids.h"
#include "tests/orvsetup/answer_queue.h"
#include "tests/orvsetup/wizard_resources.h"

namespace orvsetup::testing {

class FakeWizardPort : public WizardPort {
 public:
  struct Control {
    std::string text;
    bool visible = false;
    bool enabled = true;
    std::vector<std::string> rows;
    int selectedRow = -1;
  };
  struct Question {
    std::string caption, text;
    DefaultAnswer defaultAnswer;
  };
  struct Warning {
    std::string caption, format;
    std::vector<std::string> args;
  };

  // The controls of the CONFIG template, visible or not as it creates them;
  // every other id does nothing.
  FakeWizardPort() {
    if (const auto* dialog = WizardScript().Dialog("CONFIG")) {
      for (const ui::ControlTemplate& c : dialog->controls) {
        // Controls that share an id share one entry, so the last one in the template sets its text
        // and flags.
        Control& control = controls[c.id];
        control.text = c.text;
        control.visible = (c.style & ui::style::kVisible) != 0;
        control.enabled = (c.style & ui::style::kDisabled) == 0;
      }
    }
  }

  std::string ReadField(int id) override {
    const auto it = controls.find(id);
    // Cuts the text to 79 characters, so an 85-character field reads back as 79 while Text() still
    // returns all 85.
    return it == controls.end() ? std::string() : it->second.text.substr(0, 79);
  }
  void SetField(int id, std::string_view text) override {
    // Checked first because operator[] would add a control the template lacks, and Has() would
    // then report it.
    if (Has(id)) controls[id].text = std::string(text);
  }
  void Show(int id, bool show) override {
    if (Has(id)) controls[id].visible = show;
  }
  void Enable(int id, bool enable) override {
    if (Has(id)) controls[id].enabled = enable;
  }
  void FocusAndSelect(int id) override { focused = id; }
  void AddListRow(int id, std::string_view text) override {
    if (Has(id)) controls[id].rows.emplace_back(text);
  }
  // -1 means either no selection or an unknown id; a test picks a row by setting selectedRow
  // directly.
  int SelectedRow(int id) override { return Has(id) ? controls[id].selectedRow : -1; }
  bool AskYesNo(std::string_view caption, std::string_view text,
                DefaultAnswer defaultAnswer) override {
    // Recorded before answering, so a question with no answer left still appears in the list.
    questions.push_back({std::string(caption), std::string(text), defaultAnswer});
    return answers.Answer(text);
  }
  void ShowWarning(std::string_view caption, std::string_view format,
                   const std::vector<std::string>& args) override {
    warnings.push_back({std::string(caption), std::string(format), args});
  }

  bool Has(int id) const { return controls.count(id) != 0; }
  std::string Text(int id) const { return Has(id) ? controls.at(id).text : std::string(); }
  bool Visible(int id) const { return Has(id) && controls.at(id).visible; }
  bool Enabled(int id) const { return Has(id) && controls.at(id).enabled; }
  // Ids come out in ascending order, the map's own, not in template order.
  std::vector<int> VisibleIds() const {
    std::vector<int> ids;
    for (const auto& [id, control] : controls)
      if (control.visible) ids.push_back(id);
    return ids;
  }

  std::map<int, Control> controls;
  int focused = 0;
  AnswerQueue answers;  // given to the questions in order
  std::vector<Question> questions;
  std::vector<Warning> warnings;
};

}  // namespace orvsetup::testing
