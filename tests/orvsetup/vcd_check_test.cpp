// The "device=*vcd" check of system.ini: which lines are disabled, the
// question, a missing file, which failures after Yes end the wizard, and a
// system.ini that is old or new, never missing, under every fault.
#include "orvsetup/writers/vcd_check.h"

#include <gtest/gtest.h>

#include "orvsetup/writers/writer_steps.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FinishPrefix;
using testing::Tree;
namespace fs = std::filesystem;

struct CommentCase {
  const char* name;
  std::string before;
  std::string after;
};

class CommentOutTable : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentOutTable, DisablesEveryMatchingLineOnly) {
  EXPECT_EQ(WithLinesCommentedOut(GetParam().before, "device=*vcd", 11), GetParam().after);
}

const std::string kLong = "device=*vcd" + std::string(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, CommentOutTable,
    ::testing::Values(
        CommentCase{"EveryMatch", "[386Enh]\r\ndevice=*vcd\r\nx=1\r\ndevice=*vcd\n",
                    "[386Enh]\r\n;device=*vcd\r\nx=1\r\n;device=*vcd\n"},
        CommentCase{"CapitalsAndCommentsStay", "DEVICE=*VCD\r\n;device=*vcd\r\n device=*vcd\r\n",
                    "DEVICE=*VCD\r\n;device=*vcd\r\n device=*vcd\r\n"},
        CommentCase{"LongerNameMatches", "device=*vcdx\r\n", ";device=*vcdx\r\n"},
        CommentCase{"LastLineWithoutEnd", "a\r\ndevice=*vcd", "a\r\n;device=*vcd"},
        // One long line gets one ';', at its start only.
        CommentCase{"LongLineWhole", kLong + "device=*vcd\r\n", ";" + kLong + "device=*vcd\r\n"}),
    platform::testing::CaseName());

class VcdCheckTest : public FinishPrefix {
 protected:
  FakeFinishPort port_;
};

TEST_F(VcdCheckTest, YesDisablesNoLeavesTheFileAndADisabledLineIsNotAskedAgain) {
  const std::string before = Get(Windows() / "system.ini");
  port_.answers = {false};
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  EXPECT_EQ(Get(Windows() / "system.ini"), before);
  ASSERT_EQ(port_.boxes.size(), 1u);
  EXPECT_EQ(port_.boxes[0].caption, "Disable VCD");
  EXPECT_EQ(port_.boxes[0].text, kDisableVcdQuestion);

  port_.answers = {true};
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  EXPECT_EQ(Get(Windows() / "system.ini"), WithLinesCommentedOut(before, "device=*vcd", 11));
  EXPECT_EQ(Names(Windows()), (std::vector<std::string>{"orvmain.ini", "system.ini"}));

  port_.boxes.clear();
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  EXPECT_TRUE(port_.boxes.empty());
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
}

TEST_F(VcdCheckTest, AMissingSystemIniEndsTheWizardAndNoWindowsDirectoryIsSilent) {
  fs::remove(Windows() / "system.ini");
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kEndWizard);
  ASSERT_EQ(port_.boxes.size(), 1u);
  EXPECT_EQ(port_.boxes[0].text, kSettingsMissingMessage);
  EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{"c:\\windows\\system.ini"});

  port_.boxes.clear();
  for (const char* windir : {"", "q:\\windows", "c:\\nowhere"}) {
    SetEnv("windir", windir);
    EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  }
  UnsetEnv("windir");
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  EXPECT_TRUE(port_.boxes.empty());
}

// The check ends the wizard before it has done anything else; the directory
// it entered is left for the one it started in all the same.
TEST_F(VcdCheckTest, AMissingSystemIniLeavesTheStartingDirectoryCurrent) {
  fs::remove(Windows() / "system.ini");
  ASSERT_EQ(platform::ChangeDirectory("c:\\orvalis\\etc"), 0);
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kEndWizard);
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\orvalis\\etc");
}

// A starting directory that has gone by the time the check is over is told,
// and the check goes on to its answer.
TEST_F(VcdCheckTest, ADirectoryThatCannotBeMadeCurrentAgainIsTold) {
  fs::create_directories(DriveC() / "work");
  ASSERT_EQ(platform::ChangeDirectory("c:\\work"), 0);
  const std::string before = Get(Windows() / "system.ini");
  port_.answers = {true};
  port_.onQuestion = [&](std::string_view) { fs::remove(DriveC() / "work"); };
  EXPECT_EQ(CheckVcdLine(port_), VcdCheck::kDone);
  EXPECT_EQ(Get(Windows() / "system.ini"), WithLinesCommentedOut(before, "device=*vcd", 11));
  ASSERT_EQ(port_.boxes.size(), 2u);
  EXPECT_EQ(port_.boxes[1].kind, "warning");
  EXPECT_EQ(port_.boxes[1].caption, "Orvalis");
  EXPECT_EQ(port_.boxes[1].text, kChangeBackMessage);
  EXPECT_EQ(port_.boxes[1].args, std::vector<std::string>{"c:\\work"});
}

// After Yes: a system.ini that cannot be read again ends the wizard; one
// that cannot be replaced stays as it was, is told, and the check returns.
TEST_F(VcdCheckTest, AfterYesOnlyAnUnreadableFileEndsTheWizard) {
  using platform::testing::FaultInjector;
  using platform::testing::FileCall;
  struct Case {
    const char* name;
    FileCall call;  // its next call after the question fails
    VcdCheck result;
    std::string_view message;
  };
  for (const Case& c : {Case{"ReadAgain", FileCall::kOpen, VcdCheck::kEndWizard, kSettingsUnreadableMessage},
                        Case{"Replace", FileCall::kRename, VcdCheck::kDone, kSettingsNotRewrittenMessage}}) {
    SCOPED_TRACE(c.name);
    Renew();
    port_ = {};
    const std::string before = Get(Windows() / "system.ini");
    port_.answers = {true};
    VcdCheck result = VcdCheck::kDone;
    {
      FaultInjector faults;
      port_.onQuestion = [&](std::string_view) { faults.Fail(c.call, faults.Count(c.call) + 1, EIO); };
      result = CheckVcdLine(port_);
      EXPECT_TRUE(faults.Failed());
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Get(Windows() / "system.ini"), before);
    EXPECT_EQ(Names(Windows()), (std::vector<std::string>{"orvmain.ini", "system.ini"}));
    ASSERT_EQ(port_.boxes.size(), 2u);
    EXPECT_EQ(port_.boxes[1].kind, "warning");
    EXPECT_EQ(port_.boxes[1].caption, "Disable VCD");
    EXPECT_EQ(port_.boxes[1].text, c.message);
    EXPECT_EQ(port_.boxes[1].args, std::vector<std::string>{"c:\\windows\\system.ini"});
    EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  }
}

TEST_F(VcdCheckTest, UnderEveryFaultSystemIniIsOldOrDisabledAndNeverMissing) {
  const std::string original = Get(Windows() / "system.ini");
  const std::string disabled = WithLinesCommentedOut(original, "device=*vcd", 11);
  VcdCheck result = VcdCheck::kDone;
  SweepFaults(
      [&] {
        port_.boxes.clear();
        port_.answers = {true};
        result = CheckVcdLine(port_);
      },
      [&](const Tree& before, const Tree& after, bool failed) {
        EXPECT_EQ(after.size(), before.size());
        ASSERT_EQ(after.count("drive_c/windows/system.ini"), 1u);
        const std::string& now = after.at("drive_c/windows/system.ini");
        EXPECT_TRUE(now == original || now == disabled);
        // A failure that keeps the old file is told, and ends the wizard.
        if (failed && now == original && !port_.answers.empty()) {
          // not asked: the file could not be read, or windir not reached
          EXPECT_TRUE(port_.boxes.empty() || result == VcdCheck::kEndWizard);
        } else if (failed && now == original) {
          // Asked, and the file stayed as it was: that is told, and only a
          // file that could not be read ends the wizard.
          ASSERT_EQ(port_.boxes.back().kind, "warning");
          EXPECT_EQ(result == VcdCheck::kEndWizard,
                    port_.boxes.back().text == kSettingsUnreadableMessage);
        }
      });
}

}  // namespace
}  // namespace orvsetup
