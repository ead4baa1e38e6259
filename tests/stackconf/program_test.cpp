// The stackconf program run as a process: one copy per Wine prefix, the
// message of a copy that steps aside, and a run without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A prefix with its Windows directory and c:\etc holding a hosts file, and
// a script that ends the console at once.
class Prefix {
 public:
  Prefix() {
    fs::create_directories(Root() / "drive_c" / "windows");
    fs::create_directories(Root() / "drive_c" / "etc");
    fs::create_directories(Root() / "dosdevices");
    fs::create_directories(Root() / "home");
    fs::create_directory_symlink("../drive_c", Root() / "dosdevices" / "c:");
    orv_test::PutFile(Root() / "drive_c" / "etc" / "hosts", "127.0.0.1\tlocalhost\r\n");
    orv_test::PutFile(dir_.Path() / "script", "click 2\n");
  }
  const fs::path& Root() const { return root_; }

  // stackconf under the script host (or, with scripted false, without a
  // display), started in c:\.
  orv_test::ChildResult Run(bool scripted = true, const std::string& display = "") const {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + (Root() / "home").string(),
                                    "WINEPREFIX=" + Root().string(), "ETC=c:\\etc", "LANG=C.UTF-8"};
    if (scripted) env.push_back("ORVALIS_UI_SCRIPT=" + (dir_.Path() / "script").string());
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return orv_test::RunChild({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\"", (Root() / "drive_c").string(),
                               STACKCONF_PROGRAM},
                              env);
  }

 private:
  orv_test::ScratchDir dir_{"orv-stackconf-program"};
  fs::path root_ = dir_.Path() / "prefix";
};

constexpr const char* kEnded = "dialog ORVALIS open\n> click 2\ndialog ORVALIS end destroyed\nexit 1\n";

TEST(StackconfProgram, SecondCopyOnTheSamePrefixSaysSoAndEnds) {
  Prefix prefix;
  orv_test::EnvironmentGuard env;
  env.Set("WINEPREFIX", prefix.Root().string());
  const auto running = platform::TryLockInstance("stackconf");  // stands in for the first copy
  ASSERT_NE(running, nullptr);
  const orv_test::ChildResult second = prefix.Run();
  EXPECT_EQ(second.exitStatus, 1);
  EXPECT_EQ(second.out, "exit 1\n");  // no dialog was opened
  EXPECT_EQ(second.err, "stackconf: another copy is already running for the Wine prefix " +
                            prefix.Root().string() + "; this one ends\n");
}

TEST(StackconfProgram, TwoPrefixesRunSideBySide) {
  Prefix first, second;
  orv_test::EnvironmentGuard env;
  env.Set("WINEPREFIX", first.Root().string());
  const auto running = platform::TryLockInstance("stackconf");
  ASSERT_NE(running, nullptr);
  const orv_test::ChildResult other = second.Run();
  EXPECT_EQ(other.exitStatus, 1);
  EXPECT_EQ(other.out, kEnded);
  EXPECT_EQ(other.err, "");  // no warning noise on a normal run
}

TEST(StackconfProgram, NoDisplayAndNoScriptSaysSoInOneLine) {
  struct Case {
    std::string display, err;
  };
  const std::vector<Case> cases = {
      {"", "stackconf: no display to open the windows on: set DISPLAY, or ORVALIS_UI_SCRIPT for a scripted run\n"},
      // A display that does not answer: Qt's own lines and abort give way to one line.
      {":9753", "stackconf: cannot open the display :9753: set DISPLAY to one that runs, or ORVALIS_UI_SCRIPT for a "
                "scripted run\n"},
  };
  for (const Case& c : cases) {
    Prefix prefix;
    const orv_test::ChildResult result = prefix.Run(false, c.display);
    EXPECT_EQ(result.exitStatus, 125) << c.display;
    EXPECT_EQ(result.out, "") << c.display;
    EXPECT_EQ(result.err, c.err) << c.display;
    EXPECT_TRUE(fs::is_empty(prefix.Root() / "home")) << c.display;  // nothing left in the home folder
  }
}

}  // namespace
