// The Host Table page over the script host's dialog of the console's
// template, and the name lookup over the file on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/testing/fault_injection.h"
#include "resources/stackconf_ids.h"
#include "shell_fakes.h"
#include "stackconf/pages/host_lookup.h"
#include "stackconf/pages/host_table_page.h"
#include "tests/support/embedded_resources.h"
#include "ui/script/script_dialog.h"
#include "tests/platform/scratch_prefix.h"

namespace stackconf {
namespace {

namespace fs = std::filesystem;
using testing::AnsweringHost;
using testing::FakeConsole;

// What the pointer log shows while an entry is moved.
const std::string kCaptureEntries = "capture " + std::to_string(IDC_HOSTS_ENTRY_LIST);
// Compared letter for letter with what PageDialog::SetCursor records, so the wording has to change
// in both places together.
const std::string kMoveCursor = "cursor " + std::to_string(IDCUR_MOVE);

// The console's own dialog as the script host keeps it: the real template,
// and the real lists and combo boxes (sorting, the edit part that follows the
// selection, rows fed by the page's models). Only the mouse pointer and
// capture, which that host does not keep, are recorded on top.
class PageDialog final : public ui::Dialog {
 public:
  PageDialog() {
    // The console shows the page's controls but the full-line list.
    for (int id = IDC_HOSTS_FIRST; id <= IDC_HOSTS_LAST; ++id) real_.Show(id, true);
    // Comes after the loop, which would otherwise show the list again if its id lies in the range.
    real_.Show(IDC_HOSTS_LINE_LIST, false);
  }

  // The user types text into a field or a combo box's edit part.
  void UserTypes(int id, const std::string& text) {
    ui::script::ControlState* control = real_.Find(id);
    ASSERT_NE(control, nullptr) << id;
    real_.UserType(*control, text);
  }
  // A text no host lets a user type into a single-line field (a line
  // break), put straight into the control, for the page's own check of it.
  void HoldsRawText(int id, const std::string& text) {
    ui::script::ControlState* control = real_.Find(id);
    ASSERT_NE(control, nullptr) << id;
    control->text = text;
    // The raw text was not chosen from the list, so no row may stay selected, or the page could
    // take the field for a picked entry.
    control->selection = -1;
  }
  // Asks for the rows one by one through ItemText, so rows that come from a list model are read
  // the same way as stored ones.
  std::vector<std::string> Items(int id) const {
    std::vector<std::string> rows;
    for (int row = 0; row < real_.ItemCount(id); ++row) rows.push_back(real_.ItemText(id, row));
    return rows;
  }
  // Grows for as long as the dialog lives. Tests that compare the whole log therefore cover the
  // steps and their order since the fixture was made.
  std::vector<std::string> pointer;

  const std::string& TemplateName() const override { return real_.TemplateName(); }
  void SetCaption(std::string_view text) override { real_.SetCaption(text); }
  bool HasControl(int id) const override { return real_.HasControl(id); }
  // A default argument is taken from the static type of the call, not from the override that runs,
  // so it has to be stated here too for calls on a PageDialog.
  std::string GetText(int id, std::size_t limit = 128) const override { return real_.GetText(id, limit); }
  void SetText(int id, std::string_view text) override { real_.SetText(id, text); }
  void Show(int id, bool show) override { real_.Show(id, show); }
  bool IsVisible(int id) const override { return real_.IsVisible(id); }
  void Enable(int id, bool enable) override { real_.Enable(id, enable); }
  bool IsEnabled(int id) const override { return real_.IsEnabled(id); }
  void SetFocus(int id) override { real_.SetFocus(id); }
  void SelectAllText(int id) override { real_.SelectAllText(id); }
  void ResetList(int id) override { real_.ResetList(id); }
  void SetItems(int id, std::vector<std::string> items) override { real_.SetItems(id, std::move(items)); }
  int AddItem(int id, std::string_view text) override { return real_.AddItem(id, text); }
  int InsertItem(int id, int row, std::string_view text) override { return real_.InsertItem(id, row, text); }
  void DeleteItem(int id, int row) override { real_.DeleteItem(id, row); }
  int ItemCount(int id) const override { return real_.ItemCount(id); }
  std::string ItemText(int id, int row) const override { return real_.ItemText(id, row); }
  int GetSelection(int id) const override { return real_.GetSelection(id); }
  void SetSelection(int id, int row) override { real_.SetSelection(id, row); }
  void SetHorizontalExtent(int id, int pixels) override { real_.SetHorizontalExtent(id, pixels); }
  void SetListModel(int id, const ui::ListModel* model) override { real_.SetListModel(id, model); }
  int ControlAt(ui::Point p) const override { return real_.ControlAt(p); }
  ui::Rect ControlRect(int id) const override { return real_.ControlRect(id); }
  ui::Rect ClientRect() const override { return real_.ClientRect(); }
  void CenterOverOwner() override { real_.CenterOverOwner(); }
  void Invalidate() override { real_.Invalidate(); }
  // Recorded and not handed on, like the capture and release calls below, because the script host
  // keeps no pointer state.
  void SetCursor(std::string_view name) override { pointer.push_back("cursor " + std::string(name)); }
  void RestoreCursor() override { pointer.push_back("restore"); }
  void CaptureMouse(int id) override { pointer.push_back("capture " + std::to_string(id)); }
  void ReleaseMouse() override { pointer.push_back("release"); }
  // Unlike the pointer calls, timer calls are both recorded and handed on to the script dialog.
  void SetTimer(int timerId, unsigned milliseconds) override {
    timers.push_back("set " + std::to_string(timerId));
    real_.SetTimer(timerId, milliseconds);
  }
  void KillTimer(int timerId) override {
    timers.push_back("kill " + std::to_string(timerId));
    real_.KillTimer(timerId);
  }
  std::vector<std::string> timers;
  void End(int result) override { real_.End(result); }
  void Destroy() override { real_.Destroy(); }

 private:
  // The page hears of the user's actions through the test, not through the
  // dialog's own procedure.
  class Site final : public ui::script::DialogSite {
   public:
    void DialogEnded(ui::script::ScriptDialog&, const std::string&) override {}
    // Time stands still for the script dialog, so a test makes a tick itself by calling the page's
    // Timer.
    int64_t Now() const override { return 0; }
    // Serials begin at 1 and go up by one, which keeps them distinct within one dialog.
    uint64_t NextSerial() override { return ++serial_; }

   private:
    uint64_t serial_ = 0;
  };

  ui::ResourceScript resources_ = orv_test::EmbeddedResourcesOrFail("stackconf.rc");
  ui::DialogProc proc_;
  Site site_;
  // Declared last because its initializer uses resources_, proc_ and site_: members are built in
  // order of declaration and destroyed in reverse, so those three outlive it.
  ui::script::ScriptDialog real_{*resources_.Dialog("ORVALIS"), proc_, site_};
};

// The scratch prefix; its drive c: is the current directory and holds "hosts".
class HostPageTest : public platform::testing::ScratchPrefix {
 protected:
  void TearDown() override {
    // Should a test leave drive c: read-only, the scratch tree must still go.
    std::error_code ignored;
    // The rights are added before the base TearDown removes the tree, since entries of a read-only
    // directory cannot be deleted. The overload with an error code does not throw, and a failure
    // here is left for the removal to show.
    fs::permissions(DriveC(), fs::perms::owner_all, fs::perm_options::add, ignored);
    ScratchPrefix::TearDown();
  }

  fs::path HostsPath() const { return DriveC() / "hosts"; }
  void WriteHosts(const std::string& bytes) { Put(HostsPath(), bytes); }
  std::string ReadHosts() const { return Get(HostsPath()); }

  // What the user does.
  void Select(int id, int row) {
    // The row is selected before the notification, as in a real list, because the page reads the
    // selection when it handles the message. While an entry is being moved, this same call is the
    // drop.
    dialog_.SetSelection(id, row);
    page_.Command(dialog_, id, ui::notify::kLbnSelChange);  // same code for combo boxes
  }
  void DoubleClick(int id, int row) {
    // A real double-click reaches the page as a selection change followed by the double-click
    // code, so both are sent in that order.
    Select(id, row);
    page_.Command(dialog_, id, ui::notify::kLbnDblClk);
  }
  void Type(int id, const std::string& text) { dialog_.UserTypes(id, text); }
  // Goes straight to the page without asking whether the button is enabled or visible.
  void Click(int id) { page_.Command(dialog_, id, ui::notify::kBnClicked); }

  struct Shown {
    std::string address, name, aliases, comment;
    int entry, line;
    bool operator==(const Shown&) const = default;
  };
  Shown ShownNow() {
    // The limit of 1000 is well above the default of 128, so the 191-character comment used
    // further down is compared whole.
    return {dialog_.GetText(IDC_HOSTS_ADDRESS, 1000), dialog_.GetText(IDC_HOSTS_NAME, 1000),
            dialog_.GetText(IDC_HOSTS_ALIASES, 1000), dialog_.GetText(IDC_HOSTS_COMMENT, 1000),
            dialog_.GetSelection(IDC_HOSTS_ENTRY_LIST), dialog_.GetSelection(IDC_HOSTS_LINE_LIST)};
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : host_.boxes) texts.push_back(box.text);
    return texts;
  }
  // The three parallel lists agree with each other entry by entry.
  void ExpectListsInStep() {
    const auto addresses = dialog_.Items(IDC_HOSTS_ADDRESS);
    const auto names = dialog_.Items(IDC_HOSTS_NAME);
    const auto entries = dialog_.Items(IDC_HOSTS_ENTRY_LIST);
    // The sizes are settled first, with a fatal check, so the loop below cannot index past the end
    // of a shorter list.
    ASSERT_EQ(addresses.size(), names.size());
    ASSERT_EQ(addresses.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i], addresses[i] + "\t" + names[i]);
  }

  AnsweringHost host_;
  // Built on host_, as page_ is on console_, so the order of these members matters. The boxes the
  // page opens end up in host_.boxes, and host_.answers supplies the replies.
  FakeConsole console_{host_};
  PageDialog dialog_;
  HostTablePage page_{console_};
};

const std::string kLabHosts =
    "# lab hosts\r\n"                              // 0
    "127.0.0.1 localhost\r\n"                      // 1  entry 0
    "\r\n"                                         // 2
    "10.0.0.2 pc pc.lab,pc2 # my own\r\n"          // 3  entry 1
    "# printers\r\n"                               // 4
    "10.0.0.3 printer\r\n"                         // 5  entry 2
    "10.0.0.4 mail Mail.lab\r\n"                   // 6  entry 3
    "# end\r\n";                                   // 7

TEST_F(HostPageTest, InitShowsTheHeadingAndTheSecondEntry) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  EXPECT_EQ(dialog_.GetText(IDC_PAGE_AREA, 1000), "Host Table Configuration");
  EXPECT_EQ(ShownNow(), (Shown{"10.0.0.2", "pc", "pc.lab pc2", " my own", 1, 3}));
  EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_ADDRESS), 1);
  EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_NAME), 1);
  // The file has a space here; the page holds the line with a tab after the first word.
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST)[1], "127.0.0.1\tlocalhost");
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST).size(), 8u);
  // The alias list is sorted, so "Mail.lab" of entry 3 comes before "pc.lab pc2" of entry 1.
  // Entries without aliases add no row. The address list below stays in file order.
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ALIASES), (std::vector<std::string>{"Mail.lab", "pc.lab pc2"}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ADDRESS),
            (std::vector<std::string>{"127.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"}));
  ExpectListsInStep();
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(HostPageTest, LoadWithFewerThanTwoEntriesShowsNothing) {
  WriteHosts("# only\r\n10.0.0.1 one two\r\n");
  // Text put in before Init shows that the page clears the fields when it selects no entry, and
  // does not merely leave them alone.
  Type(IDC_HOSTS_COMMENT, "left over");
  Type(IDC_HOSTS_ADDRESS, "typed");
  page_.Init(dialog_);
  EXPECT_EQ(ShownNow(), (Shown{"", "", "", "", -1, -1}));
  // The entry is listed all the same; with one entry there is no second one to select.
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST), (std::vector<std::string>{"10.0.0.1\tone"}));
}

TEST_F(HostPageTest, UnreadableFileIsReportedAndThePageKeepsWhatItShowed) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  fs::remove(HostsPath());
  page_.Load(dialog_);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "hosts failed to open");
  EXPECT_EQ(host_.boxes[0].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[0].caption, "Orvalis");
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kIconExclamation);
  // The failed load leaves the four entries and the fields of the earlier one in place.
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 4u);
  EXPECT_EQ(ShownNow(), (Shown{"10.0.0.2", "pc", "pc.lab pc2", " my own", 1, 3}));
}

TEST_F(HostPageTest, ChoosingFromEachControlShowsThatEntry) {
  WriteHosts(kLabHosts);
  const struct {
    const char* name;
    int control, row;
    Shown shown;
  } cases[] = {
      {"address", IDC_HOSTS_ADDRESS, 2, {"10.0.0.3", "printer", "", "", 2, 5}},
      {"name", IDC_HOSTS_NAME, 3, {"10.0.0.4", "mail", "Mail.lab", "", 3, 6}},
      {"entry list", IDC_HOSTS_ENTRY_LIST, 0, {"127.0.0.1", "localhost", "", "", 0, 1}},
      {"alias", IDC_HOSTS_ALIASES, 0, {"10.0.0.4", "mail", "Mail.lab", "", 3, 6}},
      {"host line", IDC_HOSTS_LINE_LIST, 3, {"10.0.0.2", "pc", "pc.lab pc2", " my own", 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page_.Init(dialog_);
    // Init already shows entry 1, which is also what the host line case expects, so without this
    // step that case would pass even if the page did nothing. The entry list case is left out
    // because it picks entry 0 itself.
    if (c.control != IDC_HOSTS_ENTRY_LIST) Select(IDC_HOSTS_ENTRY_LIST, 0);  // start from another entry
    Select(c.control, c.row);
    EXPECT_EQ(ShownNow(), c.shown);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_ADDRESS), c.shown.entry);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_NAME), c.shown.entry);
  }
}

TEST_F(HostPageTest, AliasStringsMatchExactlyAndTheFirstEntryWins) {
  WriteHosts("10.0.0.1 a www\r\n10.0.0.2 b WWW\r\n10.0.0.3 c www\r\n10.0.0.4 d www x\r\n");
  page_.Init(dialog_);
  const auto items = dialog_.Items(IDC_HOSTS_ALIASES);
  // The row is looked up by its text, since the sorting decides which of the two spellings comes
  // first.
  const int upper = static_cast<int>(std::find(items.begin(), items.end(), "WWW") - items.begin());
  Select(IDC_HOSTS_ALIASES, upper);
  EXPECT_EQ(ShownNow().name, "b");
  const int lower = static_cast<int>(std::find(items.begin(), items.end(), "www") - items.begin());
  Select(IDC_HOSTS_ALIASES, lower);
  // "www" belongs to entries a and c, and the first in the file is shown. Entry d does not count,
  // because its alias text as a whole is "www x".
  EXPECT_EQ(ShownNow().name, "a");
}

// Lines: 0 "# lab hosts", 1 entry 0, 2 blank, 3 entry 1, 4 comment, 5 entry 2,
// 6 entry 3, 7 comment.
TEST_F(HostPageTest, SkipRulePassesOverNonHostLinesInTheDirectionOfMovement) {
  WriteHosts(kLabHosts);
  const struct {
    const char* name;
    int from, chosen, shownLine, shownEntry;
  } cases[] = {
      {"down over a comment", 3, 4, 5, 2},
      {"down over a blank", 1, 2, 3, 1},
      {"up over a comment", 5, 4, 3, 1},
      {"up over a blank", 3, 2, 1, 0},
      {"first line goes back", 5, 0, 5, 2},
      {"last line goes back", 3, 7, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page_.Init(dialog_);
    Click(IDC_HOSTS_SWITCH);
    // Sets the line that the next selection is measured from.
    Select(IDC_HOSTS_LINE_LIST, c.from);
    Select(IDC_HOSTS_LINE_LIST, c.chosen);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_LINE_LIST), c.shownLine);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_ENTRY_LIST), c.shownEntry);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_ADDRESS), c.shownEntry);
    // Pairs with the click at the top of the loop: one page and one dialog serve all the cases, so
    // the full-line view must not carry over into the next.
    Click(IDC_HOSTS_SWITCH);
  }
}

TEST_F(HostPageTest, NonHostLineBeforeAnyEntryWasShownGoesToTheNearestEntry) {
  const struct {
    const char* name;
    std::string file;
    int chosen, shownLine;
  } cases[] = {
      {"below", "# a\r\n# b\r\n10.0.0.1 one\r\n", 0, 2},
      {"above when none below", "10.0.0.1 one\r\n# b\r\n# c\r\n", 2, 0},
      {"no entry at all", "# a\r\n# b\r\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHosts(c.file);
    page_.Init(dialog_);  // fewer than two entries: nothing shown
    Click(IDC_HOSTS_SWITCH);
    Select(IDC_HOSTS_LINE_LIST, c.chosen);
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_LINE_LIST), c.shownLine);
    Click(IDC_HOSTS_SWITCH);
  }
}

TEST_F(HostPageTest, SwitchedViewReplacesTheEntryListAndLocksTheCategoryList) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  Click(IDC_HOSTS_SWITCH);
  EXPECT_FALSE(dialog_.IsEnabled(IDC_CATEGORY_LIST));
  EXPECT_TRUE(dialog_.IsVisible(IDC_HOSTS_LINE_LIST));
  EXPECT_FALSE(dialog_.IsVisible(IDC_HOSTS_ENTRY_LIST));
  DoubleClick(IDC_HOSTS_LINE_LIST, 5);
  EXPECT_TRUE(dialog_.IsEnabled(IDC_CATEGORY_LIST));
  EXPECT_FALSE(dialog_.IsVisible(IDC_HOSTS_LINE_LIST));
  EXPECT_TRUE(dialog_.IsVisible(IDC_HOSTS_ENTRY_LIST));
  EXPECT_EQ(ShownNow().name, "printer");
  Click(IDC_HOSTS_SWITCH);  // on again, not off
  EXPECT_TRUE(dialog_.IsVisible(IDC_HOSTS_LINE_LIST));
  EXPECT_FALSE(dialog_.IsEnabled(IDC_CATEGORY_LIST));
}

TEST_F(HostPageTest, AddInsertsAfterTheSelectedEntryAndShowsWhatWasStored) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);  // the second entry is selected
  Type(IDC_HOSTS_ADDRESS, "  10.0.0.9");
  Type(IDC_HOSTS_NAME, " nine");
  Type(IDC_HOSTS_ALIASES, "n9,\tnine.lab ");
  Type(IDC_HOSTS_COMMENT, " added");
  Click(IDC_HOSTS_ADD);
  EXPECT_EQ(ShownNow(), (Shown{"10.0.0.9", "nine", "n9 nine.lab", " added", 2, 4}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST)[2], "10.0.0.9\tnine");
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST)[4], "10.0.0.9\tnine\tn9 nine.lab\t# added");
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ALIASES),
            (std::vector<std::string>{"Mail.lab", "n9 nine.lab", "pc.lab pc2"}));
  ExpectListsInStep();
  page_.Save(dialog_);
  // In lines the user did not touch, only the first separator becomes a tab: "# printers" turns
  // into "#\tprinters", while "pc pc.lab,pc2 # my own" keeps its spaces and comma. The blank line
  // stays blank.
  EXPECT_EQ(ReadHosts(),
            "#\tlab hosts\r\n127.0.0.1\tlocalhost\r\n\r\n10.0.0.2\tpc pc.lab,pc2 # my own\r\n"
            "10.0.0.9\tnine\tn9 nine.lab\t# added\r\n#\tprinters\r\n10.0.0.3\tprinter\r\n"
            "10.0.0.4\tmail Mail.lab\r\n#\tend\r\n");
}

TEST_F(HostPageTest, DuplicatesAreReportedAsTheConsoleDoes) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.3");
  Type(IDC_HOSTS_NAME, "x");
  // A known address is refused outright; a known name, tried next, is put to the user as a
  // question.
  Click(IDC_HOSTS_ADD);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.8");
  // The table holds "printer" in lower case, so the question shows that names are compared without
  // regard to case.
  Type(IDC_HOSTS_NAME, "PRINTER");
  host_.answers = {ui::kIdNo};
  Click(IDC_HOSTS_ADD);
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 4u);
  host_.answers = {ui::kIdYes};
  // The fields still hold the pair after No, so the same entry is offered again without typing and
  // goes in as the fifth.
  Click(IDC_HOSTS_ADD);
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 5u);

  ASSERT_EQ(host_.boxes.size(), 3u);
  EXPECT_EQ(host_.boxes[0].text, "The IP Address '10.0.0.3' is already in the host table.");
  EXPECT_EQ(host_.boxes[0].owner, "none");
  EXPECT_EQ(host_.boxes[0].caption, "Orvalis");
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kIconExclamation);
  EXPECT_EQ(host_.boxes[1].text,
            "The Host Name 'PRINTER' is already in the host table. Add this entry anyway?");
  EXPECT_EQ(host_.boxes[1].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[1].caption, "Orvalis");
  EXPECT_EQ(host_.boxes[1].style, ui::mb::kYesNo);
}

// After a load the page's timer makes the duplicate indexes, a slice a
// tick, from the lines as they are then (an edit may come first), and stops
// once they are whole; leaving the page stops it too.
TEST_F(HostPageTest, IndexTicksAfterTheLoadFindTheDuplicatesAsTheyAreThen) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  const std::string timer = std::to_string(HostTablePage::kIndexTimer);
  EXPECT_EQ(dialog_.timers, (std::vector<std::string>{"set " + timer}));
  Select(IDC_HOSTS_ENTRY_LIST, 2);  // 10.0.0.3 printer
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Click(IDC_HOSTS_EDIT);
  page_.Timer(dialog_, HostTablePage::kIndexTimer);
  EXPECT_EQ(dialog_.timers.back(), "kill " + timer);  // a small table is whole at once
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "x");
  Click(IDC_HOSTS_ADD);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.3");
  // The old address is free after the edit, so this Add goes through without a box and makes the
  // fifth entry. An index made from the lines as loaded would have refused it.
  Click(IDC_HOSTS_ADD);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The IP Address '10.0.0.9' is already in the host table."}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 5u);

  page_.Init(dialog_);  // the page shown again reads the file again
  EXPECT_EQ(dialog_.timers.back(), "set " + timer);
  page_.Leave(dialog_);
  EXPECT_EQ(dialog_.timers.back(), "kill " + timer);
}

TEST_F(HostPageTest, HostNameAndAddressChecks) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  const struct {
    const char* address;
    const char* name;
    std::vector<std::string> boxes;
  } cases[] = {
      {"10.0.0.300", "ok", {}},
      {"10.0.0.30", ".dot", {"Host name may not begin with a '.'"}},
      {"10.0.0.30", "in side", {"Host name may not contain spaces"}},
      {"10.0.0.30", "a\n10.6.6.6", {"Host table entries may not contain line breaks"}},
      {"10.0.0.30\r", "a", {"Host table entries may not contain line breaks"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.boxes.clear();
    for (int button : {IDC_HOSTS_ADD, IDC_HOSTS_EDIT}) {
      // Set again for each button, and raw because the script host would not let a user type the
      // line breaks of the last two cases.
      dialog_.HoldsRawText(IDC_HOSTS_ADDRESS, c.address);
      dialog_.HoldsRawText(IDC_HOSTS_NAME, c.name);
      Click(button);
    }
    std::vector<std::string> expected = c.boxes;
    // Add and Edit make the same checks, so each message is expected twice.
    expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 4u);
  }
}

TEST_F(HostPageTest, DeleteSelectsTheNextEntryAndProtectsLocalhost) {
  WriteHosts("127.0.0.1 localhost\r\n10.0.0.2 b\r\n10.0.0.3 c\r\n");
  page_.Init(dialog_);
  Select(IDC_HOSTS_ADDRESS, 0);
  Click(IDC_HOSTS_DELETE);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "You may not delete the localhost entry!");
  EXPECT_EQ(host_.boxes[0].owner, "none");
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kIconExclamation);
  Select(IDC_HOSTS_ADDRESS, 2);
  Click(IDC_HOSTS_DELETE);  // the last one: the one before it is selected
  EXPECT_EQ(ShownNow().address, "10.0.0.2");
  Click(IDC_HOSTS_DELETE);
  // With c and b gone, the only entry left is localhost, and the selection falls back to it.
  EXPECT_EQ(ShownNow().address, "127.0.0.1");
  ExpectListsInStep();

  WriteHosts("10.0.0.7 only alias # note\r\n10.0.0.8 other\r\n");
  page_.Load(dialog_);
  // The load selects the second entry, so "other" goes first and the selection moves to "only",
  // which the second click deletes.
  Click(IDC_HOSTS_DELETE);
  Click(IDC_HOSTS_DELETE);
  EXPECT_EQ(ShownNow(), (Shown{"", "", "", "", -1, -1}));
  EXPECT_TRUE(dialog_.Items(IDC_HOSTS_ALIASES).empty());
  page_.Save(dialog_);
  // Without entries or comments the file is written with no bytes at all.
  EXPECT_EQ(ReadHosts(), "");
}

TEST_F(HostPageTest, EditOfTheSecondOfTwoEqualAddressesChangesOnlyItsOwnLine) {
  WriteHosts("10.0.0.1 first\r\n10.0.0.1 second\r\n");
  page_.Init(dialog_);
  Type(IDC_HOSTS_NAME, "renamed");
  Click(IDC_HOSTS_EDIT);
  EXPECT_EQ(ShownNow(), (Shown{"10.0.0.1", "renamed", "", "", 1, 1}));
  Select(IDC_HOSTS_ENTRY_LIST, 0);
  EXPECT_EQ(ShownNow().name, "first");
  Select(IDC_HOSTS_LINE_LIST, 1);
  EXPECT_EQ(ShownNow().name, "renamed");
  Select(IDC_HOSTS_ADDRESS, 1);
  Click(IDC_HOSTS_DELETE);
  page_.Save(dialog_);
  EXPECT_EQ(ReadHosts(), "10.0.0.1\tfirst\r\n");
}

TEST_F(HostPageTest, MovePutsTheEntryAndItsLineAfterTheEntryDroppedOn) {
  WriteHosts("127.0.0.1 localhost\r\n# gap\r\n10.0.0.2 two\r\n10.0.0.3 three t3 # third\r\n");
  page_.Init(dialog_);
  // Picks the entry up: the mouse is captured, the cursor changes and the entry leaves the list,
  // so two rows remain until it is dropped.
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 2);
  EXPECT_EQ(dialog_.pointer, (std::vector<std::string>{kCaptureEntries, kMoveCursor}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 2u);
  Select(IDC_HOSTS_ENTRY_LIST, 0);
  EXPECT_EQ(dialog_.pointer,
            (std::vector<std::string>{kCaptureEntries, kMoveCursor, "release", "restore"}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST),
            (std::vector<std::string>{"127.0.0.1\tlocalhost", "10.0.0.3\tthree", "10.0.0.2\ttwo"}));
  EXPECT_EQ(ShownNow(), (Shown{"10.0.0.3", "three", "t3", " third", 1, 1}));
  ExpectListsInStep();
  page_.Save(dialog_);
  // The moved line is put together anew from its fields, with tabs between them; the lines that
  // stayed only have their first separator changed.
  EXPECT_EQ(ReadHosts(),
            "127.0.0.1\tlocalhost\r\n10.0.0.3\tthree\tt3\t# third\r\n#\tgap\r\n10.0.0.2\ttwo\r\n");
}

TEST_F(HostPageTest, RefusedDropPutsTheEntryBackAsItWas) {
  const struct {
    const char* name;
    std::string file, saved;
    int picked;
    std::deque<int> answers;
    std::vector<std::string> boxes;
  } cases[] = {
      {"No to the same name",
       "127.0.0.1 localhost\r\n10.0.0.2 pc\r\n# note\r\n10.0.0.3   pc   p,q   # mine\r\n10.0.0.4 x\r\n",
       "127.0.0.1\tlocalhost\r\n10.0.0.2\tpc\r\n#\tnote\r\n10.0.0.3\t  pc   p,q   # mine\r\n"
       "10.0.0.4\tx\r\n",
       2, {ui::kIdNo}, {"The Host Name 'pc' is already in the host table. Add this entry anyway?"}},
      {"same address",
       "127.0.0.1 localhost\r\n10.0.0.3 first\r\n# note\r\n10.0.0.3   second  s # mine\r\n",
       "127.0.0.1\tlocalhost\r\n10.0.0.3\tfirst\r\n#\tnote\r\n10.0.0.3\t  second  s # mine\r\n", 2, {},
       {"The IP Address '10.0.0.3' is already in the host table."}},
      {"address the check refuses", "127.0.0.1 localhost\r\n10.0.0.2 b\r\n999.1.1.1 odd\r\n",
       "127.0.0.1\tlocalhost\r\n10.0.0.2\tb\r\n999.1.1.1\todd\r\n", 2, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHosts(c.file);
    page_.Init(dialog_);
    // Taken after the load and before the move, so a refused drop can be compared with all three
    // lists as they were.
    const auto linesBefore = dialog_.Items(IDC_HOSTS_LINE_LIST);
    const auto entriesBefore = dialog_.Items(IDC_HOSTS_ENTRY_LIST);
    const auto aliasesBefore = dialog_.Items(IDC_HOSTS_ALIASES);
    host_.boxes.clear();
    host_.answers = c.answers;
    DoubleClick(IDC_HOSTS_ENTRY_LIST, c.picked);
    Select(IDC_HOSTS_ENTRY_LIST, 0);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST), linesBefore);
    EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST), entriesBefore);
    EXPECT_EQ(dialog_.Items(IDC_HOSTS_ALIASES), aliasesBefore);
    // The entry is selected again at the place it was picked from, not at the row it was dropped
    // on.
    EXPECT_EQ(dialog_.GetSelection(IDC_HOSTS_ENTRY_LIST), c.picked);
    ExpectListsInStep();
    page_.Save(dialog_);
    EXPECT_EQ(ReadHosts(), c.saved);
  }
}

TEST_F(HostPageTest, LocalhostCannotBeMoved) {
  WriteHosts("127.0.0.1 localhost\r\n10.0.0.2 pc\r\n");
  page_.Init(dialog_);
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 0);
  // The move begins as for other entries; the refusal shows only in the boxes after the drop.
  EXPECT_EQ(dialog_.pointer, (std::vector<std::string>{kCaptureEntries, kMoveCursor}));
  Select(IDC_HOSTS_ENTRY_LIST, 1);
  // The entry may not be removed, so it is still in the table when the drop tries to add it again.
  // Its own address then counts as a duplicate, which gives the second box.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"You may not delete the localhost entry!",
                                                  "The IP Address '127.0.0.1' is already in the host table."}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST),
            (std::vector<std::string>{"127.0.0.1\tlocalhost", "10.0.0.2\tpc"}));
  EXPECT_EQ(dialog_.pointer.back(), "restore");
}

TEST_F(HostPageTest, SavingDuringAMoveKeepsTheEntryInTheFile) {
  WriteHosts("10.0.0.1 a\r\n10.0.0.2 b\r\n10.0.0.3 c\r\n");
  page_.Init(dialog_);
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 0);
  page_.Save(dialog_);  // OK and Save... both come here
  // The entry in hand is put back before the file is written, at its old place. Otherwise the save
  // would lose 10.0.0.1.
  EXPECT_EQ(ReadHosts(), "10.0.0.1\ta\r\n10.0.0.2\tb\r\n10.0.0.3\tc\r\n");
  EXPECT_EQ(dialog_.pointer.back(), "restore");
  // The move is over: the next click is a plain selection.
  Select(IDC_HOSTS_ENTRY_LIST, 2);
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST).size(), 3u);
  EXPECT_EQ(ShownNow().name, "c");
}

TEST_F(HostPageTest, LeavingThePageDuringAMoveEndsIt) {
  WriteHosts("10.0.0.1 a\r\n10.0.0.2 b\r\n10.0.0.3 c\r\n");
  page_.Init(dialog_);
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 1);
  page_.Leave(dialog_);
  // Leaving has to give back both the mouse and the cursor, or they would stay taken on the next
  // page.
  EXPECT_EQ(dialog_.pointer,
            (std::vector<std::string>{kCaptureEntries, kMoveCursor, "release", "restore"}));
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST),
            (std::vector<std::string>{"10.0.0.1\ta", "10.0.0.2\tb", "10.0.0.3\tc"}));
  ExpectListsInStep();
}

TEST_F(HostPageTest, ButtonDuringAMovePutsTheEntryBackFirst) {
  WriteHosts("10.0.0.1 a\r\n10.0.0.2 b\r\n10.0.0.3 c\r\n");
  page_.Init(dialog_);
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 0);  // b is shown now, at position 0
  Click(IDC_HOSTS_DELETE);            // deletes b, not the entry put back
  // Once a is back at position 0, b is at position 1. Deleting by the position b had during the
  // move would have removed a.
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_ENTRY_LIST), (std::vector<std::string>{"10.0.0.1\ta", "10.0.0.3\tc"}));
  ExpectListsInStep();
}

TEST_F(HostPageTest, LongFieldsStayWholeThroughEditAndMove) {
  // 191 characters with the leading space, more than the 128 a field read returns by default, so a
  // page that relied on the default would cut the comment on Edit or on a move.
  const std::string comment = " " + std::string(190, 'k');
  WriteHosts("10.0.0.1 a\r\n10.0.0.2 b\t#" + comment + "\r\n10.0.0.3 c\r\n");
  page_.Init(dialog_);
  EXPECT_EQ(ShownNow().comment, comment);
  Click(IDC_HOSTS_EDIT);
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST)[1], "10.0.0.2\tb\t#" + comment);
  DoubleClick(IDC_HOSTS_ENTRY_LIST, 1);
  Select(IDC_HOSTS_ENTRY_LIST, 1);
  EXPECT_EQ(dialog_.Items(IDC_HOSTS_LINE_LIST)[2], "10.0.0.2\tb\t#" + comment);
}

TEST_F(HostPageTest, FailedSaveShowsBothMessagesAndKeepsTheTable) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "nine");
  Click(IDC_HOSTS_ADD);
  {
    platform::testing::FaultInjector faults;
    // The first rename of the save fails. The injector lives only in this block, so the second
    // save below meets no fault.
    faults.Fail(platform::testing::FileCall::kRename, 1, EIO);
    page_.Save(dialog_);
  }
  // The two boxes come in this order, the first in the same words a failed load uses.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"hosts failed to open", "Could not write file 'hosts'"}));
  EXPECT_EQ(host_.boxes[1].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[1].style, ui::mb::kIconExclamation);
  // The file on disk is the old one, while the page still holds the added entry, which the
  // repeated save then writes.
  EXPECT_EQ(ReadHosts(), kLabHosts);
  page_.Save(dialog_);  // a later save can be tried again
  EXPECT_NE(ReadHosts().find("10.0.0.9\tnine"), std::string::npos);
}

// The new hosts is in place and only the sync that makes the rename last
// failed: the page says so, and neither that the file failed to open nor
// that it could not be written.
TEST_F(HostPageTest, SaveWhoseLastSyncFailedIsToldAsWrittenButNotYetSafe) {
  WriteHosts(kLabHosts);
  page_.Init(dialog_);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "nine");
  Click(IDC_HOSTS_ADD);
  // A faultless save is counted first, because the sync to fail is the last one and its number is
  // not fixed in the test.
  int syncs = 0;
  {
    platform::testing::FaultInjector counter;
    page_.Save(dialog_);
    syncs = counter.Count(platform::testing::FileCall::kFsync);
  }
  const std::string saved = ReadHosts();
  WriteHosts(kLabHosts);
  // Loading again makes the file just rewritten by the test the page's own, and repeating the same
  // entry makes the second save match the counted one.
  page_.Init(dialog_);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "nine");
  Click(IDC_HOSTS_ADD);
  {
    platform::testing::FaultInjector faults;
    // With n syncs counted, the n-th is the last, after the rename, so the new text is already in
    // place when the error comes.
    faults.Fail(platform::testing::FileCall::kFsync, syncs, EIO);
    page_.Save(dialog_);
    EXPECT_TRUE(faults.Failed());
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"hosts was written, but it may not be safe on disk yet."}));
  EXPECT_EQ(ReadHosts(), saved);
  page_.Save(dialog_);  // the page knows the file as written: no question about another program
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(HostPageTest, HostsThatIsADirectoryCannotBeReadOrWritten) {
  fs::create_directory(HostsPath());
  page_.Init(dialog_);
  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "nine");
  Click(IDC_HOSTS_ADD);
  page_.Save(dialog_);
  // The first box is from the load and the other two from the save. No question about replacing
  // the file is asked while a directory stands in its place.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"hosts failed to open", "hosts failed to open",
                                                  "Could not write file 'hosts'"}));
  EXPECT_TRUE(fs::is_directory(HostsPath()));
}

// A hosts that could not be read at the last load: here a directory that is
// then replaced by a file the page never read.
TEST_F(HostPageTest, SaveAfterAFailedLoadReplacesTheFileOnlyWhenConfirmed) {
  fs::create_directory(HostsPath());
  page_.Init(dialog_);
  fs::remove(HostsPath());
  WriteHosts(kLabHosts);
  host_.boxes.clear();

  page_.Save(dialog_);  // nothing entered: said so, nothing written
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "hosts could not be read when it was loaded, so it was not saved."}));
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kIconExclamation);
  EXPECT_EQ(ReadHosts(), kLabHosts);

  Type(IDC_HOSTS_ADDRESS, "10.0.0.9");
  Type(IDC_HOSTS_NAME, "nine");
  // The failed load left an empty table, and Add works on it, so the page now has something to
  // save.
  Click(IDC_HOSTS_ADD);
  host_.boxes.clear();
  const std::string question =
      "hosts could not be read when it was loaded.\nReplace it with what is shown here?";
  for (const int answer : {ui::kIdNo, ui::kIdOk}) {  // No, and a box closed without Yes
    host_.answers = {answer};
    page_.Save(dialog_);
    EXPECT_EQ(ReadHosts(), kLabHosts);
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{question, question}));
  // No is the default button, so pressing Enter by habit does not replace a file the page never
  // read.
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kYesNo | ui::mb::kIconExclamation | ui::mb::kDefButton2);

  host_.answers = {ui::kIdYes};
  page_.Save(dialog_);
  // The file becomes exactly what the page shows: none of the lines of kLabHosts is merged in.
  EXPECT_EQ(ReadHosts(), "10.0.0.9\tnine\r\n");
  // Once written, the file holds what the page shows: no more questions.
  host_.boxes.clear();
  Type(IDC_HOSTS_ADDRESS, "10.0.0.8");
  Type(IDC_HOSTS_NAME, "eight");
  Click(IDC_HOSTS_ADD);
  page_.Save(dialog_);
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_NE(ReadHosts().find("10.0.0.8\teight"), std::string::npos);
}

TEST_F(HostPageTest, LoadThatSucceedsAgainLiftsTheGuard) {
  fs::create_directory(HostsPath());
  page_.Init(dialog_);
  fs::remove(HostsPath());
  WriteHosts(kLabHosts);
  // After this load the page holds what is on disk, so the save asks nothing.
  page_.Load(dialog_);
  host_.boxes.clear();
  page_.Save(dialog_);
  EXPECT_TRUE(host_.boxes.empty());
  // Every line is saved back (with the separator rule applied).
  EXPECT_EQ(ReadHosts(), "#\tlab hosts\r\n127.0.0.1\tlocalhost\r\n\r\n10.0.0.2\tpc pc.lab,pc2 # my own\r\n"
                         "#\tprinters\r\n10.0.0.3\tprinter\r\n10.0.0.4\tmail Mail.lab\r\n#\tend\r\n");
}

// --- the name lookup ---------------------------------------------------------

TEST_F(HostPageTest, LookupFindsPrimaryNamesOnlyAndCaseMatters) {
  WriteHosts("# names\r\n 10.0.0.9 alpha\r\n10.0.0.1  alpha  beta,gamma\tdelta  # lab\r\n"
             "10.0.0.2 alpha\r\n#" + std::string(126, 'x') + "10.0.0.3 hidden\r\n");
  const struct {
    const char* name;
    std::optional<std::string> address;
  } cases[] = {{"alpha", "10.0.0.1"}, {"Alpha", std::nullopt}, {"beta", std::nullopt},
               {"hidden", std::nullopt}, {"lab", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(LookupHostAddress(host_, &dialog_, c.name), c.address) << c.name;
  }
  // A name that is not found gives an empty result without a box; a file that cannot be opened, as
  // in the next test, does show one.
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(HostPageTest, LookupWithoutAFileSaysSo) {
  EXPECT_EQ(LookupHostAddress(host_, &dialog_, "alpha"), std::nullopt);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "hosts failed to open");
  EXPECT_EQ(host_.boxes[0].owner, "ORVALIS");
}

}  // namespace
}  // namespace stackconf
