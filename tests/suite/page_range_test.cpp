// Showing and hiding one page's controls.
#include "ui/page_range.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/suite/dialog_test_support.h"

namespace ui {
namespace {

// The callback tells its runs apart by step: the first shows the 201 range, the second shows the
// 301 range and hides the first again. The dump taken after each click is then cut out of the
// transcript and searched for hidden marks.
TEST(PageRangeTest, ShowsAndHidesOnlyTheRangeAndSkipsMissingIds) {
  const PageRange first{201, 205};  // 203 is not in the dialog
  const PageRange second{301, 302};
  int step = 0;
  const std::string transcript = suite_test::RunPages("click 100\ndump\nclick 100\ndump\n",
                                                      [&](Host&, Dialog& dialog) {
    if (step++ == 0) {
      first.SetVisible(dialog, true);
    } else {
      second.SetVisible(dialog, true);
      first.SetVisible(dialog, false);
    }
  });
  const auto firstDump = transcript.find("state PAGES");
  // Searching from firstDump itself would find the same dump again, so this starts one character
  // on.
  const auto secondDump = transcript.find("state PAGES", firstDump + 1);
  ASSERT_NE(secondDump, std::string::npos) << transcript;
  const std::string afterFirst = transcript.substr(firstDump, secondDump - firstDump);
  const std::string afterSecond = transcript.substr(secondDump);
  // 204 is the last id of the first range, whose end 205 is exclusive; 203 is left out because the
  // dialog has no such control.
  for (const char* id : {"201", "202", "204"}) {
    EXPECT_EQ(afterFirst.find(std::string("  ") + id + " static hidden"), std::string::npos) << id;
    EXPECT_NE(afterSecond.find(std::string("  ") + id + " static hidden"), std::string::npos) << id;
  }
  EXPECT_NE(afterFirst.find("  301 static hidden"), std::string::npos) << transcript;
  EXPECT_EQ(afterSecond.find("  301 static hidden"), std::string::npos) << transcript;
  // Button 100 lies outside both ranges, so neither SetVisible call may touch it.
  EXPECT_EQ(afterSecond.find("100 button hidden"), std::string::npos) << transcript;
}

TEST(PageRangeTest, ContainsItsIdsOnly) {
  const PageRange range{1102, 1119};
  EXPECT_FALSE(range.Contains(1101));
  EXPECT_TRUE(range.Contains(1102));
  EXPECT_TRUE(range.Contains(1118));
  EXPECT_FALSE(range.Contains(1119));
}

}  // namespace
}  // namespace ui
