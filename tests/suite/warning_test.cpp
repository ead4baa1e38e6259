// The warning box, as the script host shows it.
#include "suite/warning.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/suite/dialog_test_support.h"

namespace suite {
namespace {

TEST(ShowWarningTest, OwnerlessExclamationBoxWithOneOkButton) {
  int result = 0;
  const std::string transcript = suite_test::RunPages("click 100\nanswer ok\n", [&](ui::Host& host, ui::Dialog&) {
    result = ShowWarning(host, "Orvalis", "Unable to change to your %c drive (%s), %d tries.",
                         {'d', "d:\\mail", 2});
  });
  // The drive letter, the path and the number fill %c, %s and %d in turn. The transcript doubles
  // backslashes, so the four in this literal are two there and stand for the single one in
  // d:\mail.
  EXPECT_NE(transcript.find("box owner=none caption=\"Orvalis\" icon=exclamation buttons=ok default=1 "
                            "text=\"Unable to change to your d drive (d:\\\\mail), 2 tries.\" -> ok"),
            std::string::npos)
      << transcript;
  EXPECT_EQ(result, ui::kIdOk);
}

// Each text put in is cut at 255 characters; the message around it is
// shown whole, however long the whole grows.
TEST(ShowWarningTest, ValuesAreCutAt255CharactersTheMessageNever) {
  // 300 characters are 45 more than a value may keep.
  const std::string longName(300, 'x');
  const std::string transcript = suite_test::RunPages("click 100\nanswer ok\n", [&](ui::Host& host, ui::Dialog&) {
    ShowWarning(host, "Disable VCD", "Unable to locate %s. Please check it's location and spelling.", {longName});
  });
  // The whole message comes to 17 + 255 + 42 = 314 characters, so a limit of 255 on the message
  // itself would show up here. The closing quote in the search makes sure that nothing follows it.
  const std::string shown =
      "Unable to locate " + std::string(255, 'x') + ". Please check it's location and spelling.";
  EXPECT_NE(transcript.find("text=\"" + shown + "\" -> ok"), std::string::npos) << transcript;
}

// Three values of 120 characters and two double spaces make 364 characters. No value reaches the
// limit of 255, so nothing may be cut.
TEST(ShowWarningTest, MessageOfSeveralSentencesIsShownWhole) {
  const std::string first(120, 'a'), second(120, 'b'), third(120, 'c');
  const std::string transcript = suite_test::RunPages("click 100\nanswer ok\n", [&](ui::Host& host, ui::Dialog&) {
    ShowWarning(host, "Orvalis", "%s  %s  %s", {first, second, third});
  });
  EXPECT_NE(transcript.find("text=\"" + first + "  " + second + "  " + third + "\" -> ok"), std::string::npos)
      << transcript;
}

}  // namespace
}  // namespace suite
