// The Environment page inside the real console under the script host: the
// lists as loaded, the row operations, the messages, and a save of long
// texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/profile.h"
#include "stackconf/pages/environment_page.h"

namespace stackconf {
namespace {

using testing::Category;
using testing::Click;
using testing::Select;
using testing::Set;

using Texts = std::vector<std::string>;

// The two lists when the probe page was entered.
struct Lists {
  // Rows of both lists in display order; equal indexes belong to one setting.
  Texts names, values;
  // -1 stands for no selected row.
  int nameSelection = -1, valueSelection = -1;
};

class EnvironmentPageTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the fixture is used further.
    if (HasFatalFailure()) return;
    SetEnv("NIVEX", "c:\\etc\\vxd.cfg");
    // One name is set and the other removed, so the markers expected by the tests do not depend on
    // the environment the tests are started from.
    SetEnv("ORV_MARKED", "1");
    UnsetEnv("ORV_PLAIN");
    // Runs on each entry to a probe page. The first snapshot is taken when the console opens on
    // entry 0, before the Environment page has loaded; after Category(1) and Category(2) seen_[1]
    // holds what that page left in the lists.
    probe_.onInit = [this](ui::Dialog& dialog) {
      Lists lists;
      for (int row = 0; row < dialog.ItemCount(IDC_ENV_NAMES); ++row) lists.names.push_back(dialog.ItemText(IDC_ENV_NAMES, row));
      for (int row = 0; row < dialog.ItemCount(IDC_ENV_VALUES); ++row) lists.values.push_back(dialog.ItemText(IDC_ENV_VALUES, row));
      lists.nameSelection = dialog.GetSelection(IDC_ENV_NAMES);
      lists.valueSelection = dialog.GetSelection(IDC_ENV_VALUES);
      seen_.push_back(lists);
      // Called after the second snapshot is stored, so it changes the surroundings between the
      // first and second visit to the page without affecting seen_[1].
      if (betweenLoads_ && seen_.size() == 2) betweenLoads_();
    };
  }

  // The page is list entry 1; the probe entries 0 and 2.
  int Run(const std::string& script) {
    return RunConsole<EnvironmentPage>(
        script, [this](EnvironmentPage& page) { return PageHandlers{&probe_, &page, &probe_, nullptr}; },
        /*interfaceUp=*/false);
  }

  std::vector<Lists> seen_;
  std::function<void()> betweenLoads_;
};

TEST_F(EnvironmentPageTest, ListsMarkOverriddenNamesAndSelectTheFirstRow) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nORV_MARKED=1\r\nOrv_Plain=two\r\n");
  EXPECT_EQ(Run(Category(1) + Category(2) + Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].names, (Texts{"orv_marked***", "orv_plain"}));
  EXPECT_EQ(seen_[1].values, (Texts{"1 ", "two "}));
  EXPECT_EQ(seen_[1].nameSelection, 0);
  EXPECT_EQ(seen_[1].valueSelection, 0);
}

TEST_F(EnvironmentPageTest, SelectingInEitherListSelectsThePair) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\nB=2\r\nC=3\r\n");
  // Row 2 is C=3, picked in the values list only; the names list has to follow.
  EXPECT_EQ(Run(Category(1) + Select(IDC_ENV_VALUES, 2) + Category(2) + Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].nameSelection, 2);
  EXPECT_EQ(seen_[1].valueSelection, 2);
}

TEST_F(EnvironmentPageTest, BadLineListsTheRowsBeforeItAndSelectsNothing) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\n; comment\r\nB=2\r\n");
  // The box opens while Category(1) is being carried out, so its answer has to be the next script
  // line, before the step to the probe.
  EXPECT_EQ(Run(Category(1) + "answer ok\n" + Category(2) + Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].names, (Texts{"a"}));
  // One row is listed, yet nothing is selected, unlike after a complete load.
  EXPECT_EQ(seen_[1].nameSelection, -1);
  EXPECT_TRUE(TranscriptHas("box owner=none caption=\"Orvalis\" icon=exclamation buttons=ok default=1 "
                            "text=\"Badly formed config string, missing '='\" -> ok"));
}

// A device that never ends and a FIFO nobody writes to are no files to read:
// the page says it could not open them, at once.
TEST_F(EnvironmentPageTest, WhatIsNotARegularFileCannotBeOpened) {
  const std::filesystem::path fifo = DriveC() / "vxd.fifo";
  // Mode 0600 gives the owner the right to read, so it is the kind of file and not a missing right
  // that makes the page refuse it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo.string()}) {
    SetEnv("NIVEX", path);
    EXPECT_EQ(Run(Category(1) + "answer ok\n" + Category(2) + Click(ui::kIdCancel)), 1);
    EXPECT_TRUE(TranscriptHas("text=\"Could not open Tessel/VxD config file '" + path + "'\" -> ok")) << Transcript();
  }
}

TEST_F(EnvironmentPageTest, FileThatCannotBeOpenedEmptiesTheLists) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\n");
  // The variable now names a file that does not exist, so the second visit fails to open it while
  // the rows of the first are still listed.
  betweenLoads_ = [] { setenv("NIVEX", "c:\\etc\\none.cfg", 1); };
  EXPECT_EQ(Run(Category(1) + Category(2) + Category(1) + "answer ok\n" + Category(2) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[1].names, (Texts{"a"}));
  EXPECT_TRUE(seen_[2].names.empty());
  // The transcript writes each backslash of the path doubled, hence four in the C++ literal for
  // one in the path.
  EXPECT_TRUE(TranscriptHas("box owner=none caption=\"Orvalis\" icon=exclamation buttons=ok default=1 "
                            "text=\"Could not open Tessel/VxD config file 'c:\\\\etc\\\\none.cfg'\" -> ok"));
}

TEST_F(EnvironmentPageTest, WithoutEtcTheListsStayAsTheyWere) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\n");
  betweenLoads_ = [] { unsetenv("ETC"); };
  EXPECT_EQ(Run(Category(1) + Category(2) + Category(1) + "answer ok\n" + Category(2) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 3u);
  // Unlike a file that cannot be opened, a missing ETC ends the load before the lists are touched,
  // so the old row is still there.
  EXPECT_EQ(seen_[2].names, (Texts{"a"}));
  EXPECT_TRUE(TranscriptHas("box owner=ORVALIS caption=\"Orvalis\" icon=none buttons=ok default=1 "
                            "text=\"ETC environment variable not found.\" -> ok"));
}

TEST_F(EnvironmentPageTest, ShorterReloadMakesTheFirstRowCurrent) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\nB=2\r\nC=3\r\nD=4\r\n");
  betweenLoads_ = [this] { WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\n"); };
  // Row 3 is chosen, the file shrinks to one row: Add goes in at the row
  // shown, the first, and keeps the typed pair.
  EXPECT_EQ(Run(Category(1) + Select(IDC_ENV_NAMES, 3) + Category(2) + Category(1) +
                Set(IDC_ENV_NAMES, "NEW") + Set(IDC_ENV_VALUES, "v") + Click(IDC_ENV_ADD) + Category(2) +
                Click(ui::kIdCancel)),
            1);
  ASSERT_EQ(seen_.size(), 3u);
  // Add puts the typed pair in front of the current row and keeps the letters as typed; Edit, in
  // the next test, stores the name in lower case.
  EXPECT_EQ(seen_[2].names, (Texts{"NEW", "a"}));
  EXPECT_EQ(seen_[2].values, (Texts{"v", "1 "}));
  EXPECT_EQ(seen_[2].nameSelection, 0);
}

TEST_F(EnvironmentPageTest, EditAfterLoadReplacesTheRowShown) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\nB=2\r\nC=3\r\n");
  // Row 1 is chosen, then Load... highlights row 0: Edit replaces row 0.
  EXPECT_EQ(Run(Category(1) + Select(IDC_ENV_NAMES, 1) + Click(IDC_LOAD) + Set(IDC_ENV_NAMES, "Z") +
                Set(IDC_ENV_VALUES, "9") + Click(IDC_ENV_EDIT) + Category(2) + Click(ui::kIdCancel)),
            1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].names, (Texts{"z", "b", "c"}));
  // The typed "9" has no closing space; the loaded values keep the one from their line ends.
  EXPECT_EQ(seen_[1].values, (Texts{"9", "2 ", "3 "}));
  EXPECT_EQ(seen_[1].nameSelection, 0);
}

TEST_F(EnvironmentPageTest, LongNamesAndValuesAreSavedWhole) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nA=1\r\n");
  const std::string name(40, 'k');
  // 200 characters is more than the 128 that Dialog::GetText returns by default, so a page reading
  // the field with that default would cut the value.
  const std::string value(200, 'w');
  EXPECT_EQ(Run(Category(1) + Set(IDC_ENV_NAMES, name) + Set(IDC_ENV_VALUES, value) + Click(IDC_ENV_ADD) +
                Click(IDC_SAVE) + Click(ui::kIdCancel)),
            1);
  // The size of 1024 leaves the read room for the whole value, so a short result would come from
  // the save.
  EXPECT_EQ(platform::GetProfileString("ENVIRONMENT", name, "", "c:\\etc\\tessel.cfg", 1024), value);
  EXPECT_EQ(platform::GetProfileString("ENVIRONMENT", "a", "", "c:\\etc\\tessel.cfg"), "1");
}

TEST_F(EnvironmentPageTest, EditDecidesTheMarkerAnew) {
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nORV_PLAIN=1\r\n");
  // The row shows no marker; typed as the marked variable's name it gets one.
  EXPECT_EQ(Run(Category(1) + Set(IDC_ENV_NAMES, "Orv_Marked***") + Click(IDC_ENV_EDIT) + Category(2) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  // The typed marker is dropped, and the bare name is looked up in upper case as ORV_MARKED, which
  // SetUp has set. The marker shown is therefore a new one, not the typed one.
  EXPECT_EQ(seen_[1].names, (Texts{"orv_marked***"}));
  EXPECT_EQ(seen_[1].values, (Texts{"1 "}));
}

}  // namespace
}  // namespace stackconf
