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

// Holds the clock at 0 and numbers serials from 1, so repeated runs see the same values. Each
// report adds one line of template name and result to ended, such as "TESTDLG 3", which shows how
// often a dialog reported its end.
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

// Logs a command as "id code", so id 101 with code 256 becomes "101 256". An empty log after a
// call shows that it sent neither a command nor a destroy message.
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
  // Must stay the last member: it is built from resources, proc and site, and as members are
  // destroyed in reverse order, it goes first while those three still exist.
  ui::script::ScriptDialog dialog{*resources.Dialog("TESTDLG"), proc, site};
};

TEST_F(ScriptDialogTest, TextWithBufferLimit) {
  dialog.SetText(IDC_NAME, "abcdef");
  EXPECT_EQ(dialog.GetText(IDC_NAME), "abcdef");
  // The limit counts a closing zero as a C buffer would, so 4 leaves room for three bytes and 0
  // for none.
  EXPECT_EQ(dialog.GetText(IDC_NAME, 4), "abc");
  EXPECT_EQ(dialog.GetText(IDC_NAME, 0), "");
  dialog.SetText(IDC_NAME, "\xC3\xA9t\xC3\xA9");  // "été": a character is never cut in two
  // The text is five bytes long. A limit of 3 leaves two, exactly the first "é"; a limit of 2
  // leaves one, half a character, so nothing comes back.
  EXPECT_EQ(dialog.GetText(IDC_NAME, 3), "\xC3\xA9");
  EXPECT_EQ(dialog.GetText(IDC_NAME, 2), "");
  EXPECT_EQ(dialog.GetText(999), "");
  EXPECT_TRUE(proc.log.empty());  // setting a text tells the procedure nothing
}

TEST_F(ScriptDialogTest, SortedListsAreCaseBlind) {
  EXPECT_EQ(dialog.AddItem(IDC_SORTED_LIST, "beta"), 0);
  EXPECT_EQ(dialog.AddItem(IDC_SORTED_LIST, "Alpha"), 0);
  EXPECT_EQ(dialog.AddItem(IDC_SORTED_LIST, "gamma"), 2);
  // The rows are now Alpha, beta, gamma. Byte order would put "BETA" at 1, above "beta"; blind to
  // case it equals row 1, goes below it and pushes gamma to 3.
  EXPECT_EQ(dialog.AddItem(IDC_SORTED_LIST, "BETA"), 2);  // after the equal one
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 1), "beta");
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 2), "BETA");
  // Insert goes where it is told, sorted or not.
  EXPECT_EQ(dialog.InsertItem(IDC_SORTED_LIST, 0, "zulu"), 0);
  EXPECT_EQ(dialog.InsertItem(IDC_SORTED_LIST, 9, "x"), -1);
  // Replaces the five old rows, hence the count of 3, and sorts the new ones; byte order would put
  // "B" before "a".
  dialog.SetItems(IDC_SORTED_LIST, {"c", "B", "a"});
  EXPECT_EQ(dialog.ItemCount(IDC_SORTED_LIST), 3);
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 0), "a");
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 1), "B");
}

TEST_F(ScriptDialogTest, UnsortedListKeepsOrder) {
  EXPECT_EQ(dialog.AddItem(IDC_PLAIN_LIST, "b"), 0);
  EXPECT_EQ(dialog.AddItem(IDC_PLAIN_LIST, "a"), 1);
  // As a position, -1 means the end of the list. Inserting at 1 next gives b, m, a, c, so row 4 is
  // one past the last and reads as an empty text.
  EXPECT_EQ(dialog.InsertItem(IDC_PLAIN_LIST, -1, "c"), 2);
  EXPECT_EQ(dialog.InsertItem(IDC_PLAIN_LIST, 1, "m"), 1);
  EXPECT_EQ(dialog.ItemText(IDC_PLAIN_LIST, 1), "m");
  EXPECT_EQ(dialog.ItemText(IDC_PLAIN_LIST, 4), "");
  EXPECT_EQ(dialog.AddItem(IDC_NAME, "not a list"), -1);
  EXPECT_EQ(dialog.ItemCount(IDC_NAME), 0);
}

TEST_F(ScriptDialogTest, SelectionFollowsItsRow) {
  dialog.SetItems(IDC_PLAIN_LIST, {"a", "b", "c"});
  dialog.SetSelection(IDC_PLAIN_LIST, 1);
  // The selected row is "b". A row put in above moves it from 1 to 2, a deletion above moves it
  // back, and deleting "c" below changes nothing. Deleting "b" itself leaves -1, no selection.
  dialog.InsertItem(IDC_PLAIN_LIST, 0, "first");
  EXPECT_EQ(dialog.GetSelection(IDC_PLAIN_LIST), 2);
  dialog.DeleteItem(IDC_PLAIN_LIST, 0);
  EXPECT_EQ(dialog.GetSelection(IDC_PLAIN_LIST), 1);
  dialog.DeleteItem(IDC_PLAIN_LIST, 2);
  EXPECT_EQ(dialog.GetSelection(IDC_PLAIN_LIST), 1);
  dialog.DeleteItem(IDC_PLAIN_LIST, 1);
  EXPECT_EQ(dialog.GetSelection(IDC_PLAIN_LIST), -1);
  dialog.SetSelection(IDC_PLAIN_LIST, 7);
  EXPECT_EQ(dialog.GetSelection(IDC_PLAIN_LIST), -1);
  EXPECT_TRUE(proc.log.empty());
}

// Rows kept by the program: the list shows them in the model's order, even
// when sorted, and follows the changes it is told of.
class VectorRows final : public ui::ListModel {
 public:
  std::vector<std::string> rows;
  std::size_t RowCount() const override { return rows.size(); }
  std::string RowText(std::size_t row) const override { return rows[row]; }
};

TEST_F(ScriptDialogTest, ListFedByAModel) {
  VectorRows model;
  model.rows = {"b", "a", "c"};
  dialog.SetListModel(IDC_SORTED_LIST, &model);
  EXPECT_EQ(dialog.ItemCount(IDC_SORTED_LIST), 3);
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 0), "b");
  dialog.SetSelection(IDC_SORTED_LIST, 1);

  // The program changes its own rows first and tells the list afterwards. The selection on "a"
  // then moves from 1 to 2, just as it does with rows the list holds itself.
  model.rows.insert(model.rows.begin(), "first");
  EXPECT_EQ(dialog.InsertItem(IDC_SORTED_LIST, 0, "first"), 0);
  EXPECT_EQ(dialog.GetSelection(IDC_SORTED_LIST), 2);
  EXPECT_EQ(dialog.InsertItem(IDC_SORTED_LIST, 5, "past the end"), -1);
  model.rows.erase(model.rows.begin() + 2);
  dialog.DeleteItem(IDC_SORTED_LIST, 2);
  EXPECT_EQ(dialog.GetSelection(IDC_SORTED_LIST), -1);
  EXPECT_EQ(dialog.ItemText(IDC_SORTED_LIST, 2), "c");

  bool dumped = false;
  for (const std::string& line : dialog.Dump()) {
    if (line.find("items=\"first\",\"b\",\"c\"") != std::string::npos) dumped = true;
  }
  EXPECT_TRUE(dumped);

  model.rows = {"red", "green"};
  dialog.SetListModel(IDC_COMBO, &model);
  dialog.SetSelection(IDC_COMBO, 1);
  EXPECT_EQ(dialog.GetText(IDC_COMBO), "green");
  dialog.ResetList(IDC_COMBO);
  EXPECT_EQ(dialog.ItemCount(IDC_COMBO), 0);
}

TEST_F(ScriptDialogTest, ComboBoxEditPart) {
  dialog.SetItems(IDC_COMBO, {"red", "green"});
  dialog.SetSelection(IDC_COMBO, 1);
  EXPECT_EQ(dialog.GetText(IDC_COMBO), "green");
  dialog.SetSelection(IDC_COMBO, -1);
  EXPECT_EQ(dialog.GetText(IDC_COMBO), "");
  dialog.SetText(IDC_COMBO, "typed");
  EXPECT_EQ(dialog.GetText(IDC_COMBO), "typed");
  dialog.ResetList(IDC_COMBO);  // clears the edit part too
  EXPECT_EQ(dialog.GetText(IDC_COMBO), "");
  EXPECT_EQ(dialog.ItemCount(IDC_COMBO), 0);
}

TEST_F(ScriptDialogTest, DropDownListTextIsOneOfItsRows) {
  dialog.SetItems(IDC_DROP_LIST, {"pear", "fig"});
  // Sorted, the rows are fig and pear, so the match is row 1. The match ignores case, but the text
  // read back is the row's own spelling; "plum" matches no row and changes nothing.
  dialog.SetText(IDC_DROP_LIST, "PEAR");
  EXPECT_EQ(dialog.GetSelection(IDC_DROP_LIST), 1);
  EXPECT_EQ(dialog.GetText(IDC_DROP_LIST), "pear");
  dialog.SetText(IDC_DROP_LIST, "plum");
  EXPECT_EQ(dialog.GetText(IDC_DROP_LIST), "pear");
}

TEST_F(ScriptDialogTest, VisibilityEnabledAndFocus) {
  EXPECT_FALSE(dialog.IsVisible(IDC_HIDDEN));
  EXPECT_FALSE(dialog.IsEnabled(IDC_OFF));
  EXPECT_TRUE(dialog.IsVisible(IDC_NAME));
  dialog.Show(IDC_HIDDEN, true);
  EXPECT_TRUE(dialog.IsVisible(IDC_HIDDEN));
  dialog.SetFocus(IDC_NAME);
  dialog.SetFocus(IDC_SORTED_LIST);
  dialog.SetFocus(IDC_SAVE);  // buttons take the focus silently
  // The list box already lost the focus to the button, which gave "106 5". Disabling 102 while it
  // has the focus makes it send "102 512", the same as an ordinary loss.
  dialog.SetFocus(IDC_PASSWORD);
  dialog.Enable(IDC_PASSWORD, false);
  EXPECT_EQ(proc.log, (std::vector<std::string>{"101 256", "101 512", "106 4", "106 5", "102 256", "102 512"}));
  EXPECT_FALSE(dialog.HasControl(999));
  EXPECT_TRUE(dialog.HasControl(-1));
}

TEST_F(ScriptDialogTest, ControlUnderAPoint) {
  EXPECT_EQ(dialog.ControlAt({160, 40}), IDC_HIDDEN);  // hidden controls count
  EXPECT_EQ(dialog.ControlAt({50, 4}), IDC_NAME);      // left and top edges inside
  // The field starts at x 50 and is 100 wide, so 149 is the last column inside it.
  EXPECT_EQ(dialog.ControlAt({150, 4}), 0);             // right edge outside
  EXPECT_EQ(dialog.ControlAt({110, 135}), IDC_FRAME);
  EXPECT_EQ(dialog.ControlAt({130, 130}), 0);           // the icon has no size
  EXPECT_EQ(dialog.ControlRect(IDC_NAME).Width(), 100);
  EXPECT_EQ(dialog.ClientRect().Height(), 150);
}

TEST_F(ScriptDialogTest, EndAndDestroyAreWrittenOnce) {
  // The first result stands and 4 is dropped. Destroy after End adds no second report to the site,
  // so these four calls leave one site line and one "destroy".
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
