// orvsetup run as a program under the script host: one wizard at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orvsetup/wizard/setup_main.h"
#include "platform/single_instance.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace orvsetup {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class OrvsetupProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Made());
    Put(Root() / "drive_c" / "windows" / "orvmain.ini", kAnswers);
    fs::create_directories(Root() / "dosdevices");
    fs::create_directory_symlink("../drive_c", Root() / "dosdevices" / "c:");
    fs::create_directories(Run());
    fs::permissions(Run(), fs::perms::owner_all);
    // The lock this test takes must be the one the program looks for: the
    // same prefix.
    env_.Set("XDG_RUNTIME_DIR", Run().string());
    env_.Set("WINEPREFIX", Root().string());
  }

  fs::path Root() const { return scratch_.Path(); }
  fs::path Run() const { return Root() / "run"; }
  fs::path Answers() const { return Root() / "drive_c" / "windows" / "orvmain.ini"; }

  orv_test::ChildResult RunWizard(const std::string& script) {
    Put(Root() / "script", script);
    return orv_test::RunChild({ORVSETUP_PROGRAM},
                              {"PATH=/usr/bin:/bin", "HOME=" + Root().string(),
                               "XDG_RUNTIME_DIR=" + Run().string(), "WINEPREFIX=" + Root().string(),
                               "windir=c:\\windows", "LANG=C.UTF-8",
                               "ORVALIS_UI_SCRIPT=" + (Root() / "script").string(),
                               "ORVALIS_UI_TRANSCRIPT=" + (Root() / "transcript").string()});
  }
  std::string Transcript() const { return ReadAll(Root() / "transcript"); }

  static constexpr const char* kAnswers = "[Config]\r\nName=Jane Roe\r\nUName=jroe\r\n";

  orv_test::ScratchDir scratch_{"orvsetup-program"};
  orv_test::EnvironmentGuard env_;
};

TEST_F(OrvsetupProgram, ASecondStartWhileAWizardIsOpenEndsWithOneAndChangesNothing) {
  {
    // The open wizard holds the claim.
    const auto openWizard = platform::TryLockInstance(kProgramName);
    ASSERT_NE(openWizard, nullptr);
    // A script that would change the answers, were the wizard to open.
    const orv_test::ChildResult second = RunWizard("click 1\nset 5102 Someone\nclick 1\nclick 2\n");
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_EQ(second.err, platform::AnotherCopyText(kProgramName));
    EXPECT_EQ(Transcript(), "exit 1\n");
    EXPECT_EQ(ReadAll(Answers()), kAnswers);
  }
  // Once that wizard has gone, a start opens the wizard again.
  const orv_test::ChildResult next = RunWizard("click 2\n");
  EXPECT_EQ(next.exitStatus, 0);
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(Transcript(), "dialog CONFIG open\n> click 2\ndialog CONFIG end 0\nexit 0\n");
}

}  // namespace
}  // namespace orvsetup
