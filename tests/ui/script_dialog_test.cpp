// The control model of the script host, as the program's own calls see it:
// texts and their limits, sorted and unsorted lists, selections, combo box
// edit parts, the control under a point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/test_program.h"
#include "ui/script/script_dialog.h"

namespace ui_test {
namespace {

class FakeSite final : public ui::script::DialogSite {
 public:
  std::vector<std::string> ended;
  void DialogEnded(ui::script::ScriptDialog& d, const std::string& result) override {
    ended.push_back(d.TemplateName() + " " + result);
  }
  int64_t Now() const override { return 0; }
  uint64_t NextSerial() override { return ++serial_; }

 private:
  uint64_t serial_ = 0;
};

class Recorder final : public ui::DialogProc {
 public:
  std::vector<std::string> log;
  void OnCommand(ui::Dialog&, int id, int code) override {
    log.push_back(std::to_string(id) + " " + std::to_string(code));
  }
  void OnDestroy(ui::Dialog&) override { log.push_back("destroy"); }
};

class ScriptDialogTest : public ::testing::Test {
 protected:
  ui::ResourceScript resources = TestResources();
  FakeSite site;
  Recorder proc;
  ui::script::ScriptDialog dialog{*resources.Dialog("TESTDLG"), proc, site};
};

TEST_F(ScriptDialogTest, TextWithBufferLimit) {
  dialog.SetText(id::kName, "abcdef");
  EXPECT_EQ(dialog.GetText(id::kName), "abcdef");
  EXPECT_EQ(dialog.GetText(id::kName, 4), "abc");
  EXPECT_EQ(dialog.GetText(id::kName, 0), "");
  dialog.SetText(id::kName, "\xC3\xA9t\xC3\xA9");  // "été": a character is never cut in two
  EXPECT_EQ(dialog.GetText(id::kName, 3), "\xC3\xA9");
  EXPECT_EQ(dialog.GetText(id::kName, 2), "");
  EXPECT_EQ(dialog.GetText(999), "");
  EXPECT_TRUE(proc.log.empty());  // setting a text tells the procedure nothing
}

TEST_F(ScriptDialogTest, SortedListsAreCaseBlind) {
  EXPECT_EQ(dialog.AddItem(id::kSortedList, "beta"), 0);
  EXPECT_EQ(dialog.AddItem(id::kSortedList, "Alpha"), 0);
  EXPECT_EQ(dialog.AddItem(id::kSortedList, "gamma"), 2);
  EXPECT_EQ(dialog.AddItem(id::kSortedList, "BETA"), 2);  // after the equal one
  EXPECT_EQ(dialog.ItemText(id::kSortedList, 1), "beta");
  EXPECT_EQ(dialog.ItemText(id::kSortedList, 2), "BETA");
  // Insert goes where it is told, sorted or not.
  EXPECT_EQ(dialog.InsertItem(id::kSortedList, 0, "zulu"), 0);
  EXPECT_EQ(dialog.InsertItem(id::kSortedList, 9, "x"), -1);
  dialog.SetItems(id::kSortedList, {"c", "B", "a"});
  EXPECT_EQ(dialog.ItemCount(id::kSortedList), 3);
  EXPECT_EQ(dialog.ItemText(id::kSortedList, 0), "a");
  EXPECT_EQ(dialog.ItemText(id::kSortedList, 1), "B");
}

TEST_F(ScriptDialogTest, UnsortedListKeepsOrder) {
  EXPECT_EQ(dialog.AddItem(id::kPlainList, "b"), 0);
  EXPECT_EQ(dialog.AddItem(id::kPlainList, "a"), 1);
  EXPECT_EQ(dialog.InsertItem(id::kPlainList, -1, "c"), 2);
  EXPECT_EQ(dialog.InsertItem(id::kPlainList, 1, "m"), 1);
  EXPECT_EQ(dialog.ItemText(id::kPlainList, 1), "m");
  EXPECT_EQ(dialog.ItemText(id::kPlainList, 4), "");
  EXPECT_EQ(dialog.AddItem(id::kName, "not a list"), -1);
  EXPECT_EQ(dialog.ItemCount(id::kName), 0);
}

TEST_F(ScriptDialogTest, SelectionFollowsItsRow) {
  dialog.SetItems(id::kPlainList, {"a", "b", "c"});
  dialog.SetSelection(id::kPlainList, 1);
  dialog.InsertItem(id::kPlainList, 0, "first");
  EXPECT_EQ(dialog.GetSelection(id::kPlainList), 2);
  dialog.DeleteItem(id::kPlainList, 0);
  EXPECT_EQ(dialog.GetSelection(id::kPlainList), 1);
  dialog.DeleteItem(id::kPlainList, 2);
  EXPECT_EQ(dialog.GetSelection(id::kPlainList), 1);
  dialog.DeleteItem(id::kPlainList, 1);
  EXPECT_EQ(dialog.GetSelection(id::kPlainList), -1);
  dialog.SetSelection(id::kPlainList, 7);
  EXPECT_EQ(dialog.GetSelection(id::kPlainList), -1);
  EXPECT_TRUE(proc.log.empty());
}

TEST_F(ScriptDialogTest, ComboBoxEditPart) {
  dialog.SetItems(id::kCombo, {"red", "green"});
  dialog.SetSelection(id::kCombo, 1);
  EXPECT_EQ(dialog.GetText(id::kCombo), "green");
  dialog.SetSelection(id::kCombo, -1);
  EXPECT_EQ(dialog.GetText(id::kCombo), "");
  dialog.SetText(id::kCombo, "typed");
  EXPECT_EQ(dialog.GetText(id::kCombo), "typed");
  dialog.ResetList(id::kCombo);  // clears the edit part too
  EXPECT_EQ(dialog.GetText(id::kCombo), "");
  EXPECT_EQ(dialog.ItemCount(id::kCombo), 0);
}

TEST_F(ScriptDialogTest, DropDownListTextIsOneOfItsRows) {
  dialog.SetItems(id::kDropList, {"pear", "fig"});
  dialog.SetText(id::kDropList, "PEAR");
  EXPECT_EQ(dialog.GetSelection(id::kDropList), 1);
  EXPECT_EQ(dialog.GetText(id::kDropList), "pear");
  dialog.SetText(id::kDropList, "plum");
  EXPECT_EQ(dialog.GetText(id::kDropList), "pear");
}

TEST_F(ScriptDialogTest, VisibilityEnabledAndFocus) {
  EXPECT_FALSE(dialog.IsVisible(id::kHidden));
  EXPECT_FALSE(dialog.IsEnabled(id::kOff));
  EXPECT_TRUE(dialog.IsVisible(id::kName));
  dialog.Show(id::kHidden, true);
  EXPECT_TRUE(dialog.IsVisible(id::kHidden));
  dialog.SetFocus(id::kName);
  dialog.SetFocus(id::kSortedList);
  dialog.SetFocus(id::kSave);  // buttons take the focus silently
  dialog.SetFocus(id::kPassword);
  dialog.Enable(id::kPassword, false);
  EXPECT_EQ(proc.log, (std::vector<std::string>{"101 256", "101 512", "106 4", "106 5", "102 256", "102 512"}));
  EXPECT_FALSE(dialog.HasControl(999));
  EXPECT_TRUE(dialog.HasControl(-1));
}

TEST_F(ScriptDialogTest, ControlUnderAPoint) {
  EXPECT_EQ(dialog.ControlAt({160, 40}), id::kHidden);  // hidden controls count
  EXPECT_EQ(dialog.ControlAt({50, 4}), id::kName);      // left and top edges inside
  EXPECT_EQ(dialog.ControlAt({150, 4}), 0);             // right edge outside
  EXPECT_EQ(dialog.ControlAt({110, 135}), id::kFrame);
  EXPECT_EQ(dialog.ControlAt({130, 130}), 0);           // the icon has no size
  EXPECT_EQ(dialog.ControlRect(id::kName).Width(), 100);
  EXPECT_EQ(dialog.ClientRect().Height(), 150);
}

TEST_F(ScriptDialogTest, EndAndDestroyAreWrittenOnce) {
  dialog.End(3);
  dialog.End(4);
  dialog.Destroy();
  dialog.Destroy();
  EXPECT_EQ(site.ended, (std::vector<std::string>{"TESTDLG 3"}));
  EXPECT_EQ(dialog.Result(), 3);
  EXPECT_EQ(proc.log, (std::vector<std::string>{"destroy"}));
  dialog.Notify(1, 0);  // an ended dialog gets nothing
  EXPECT_EQ(proc.log.size(), 1u);
}

}  // namespace
}  // namespace ui_test
