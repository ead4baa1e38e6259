// Program start-up: the embedded resource script, the choice of host from
// the environment, and the faults that stop a run with status 125.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/ui/test_program.h"
#include "ui/embedded_files.h"
#include "ui/script/program_runner.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

// The name is matched by its last part, whichever slash ends the folder, and in any mix of cases,
// so the three spellings here reach the same bytes. An unknown name gives an empty optional.
TEST(EmbeddedFiles, FoundByNameWithoutRegardToCase) {
  const auto icon = ui::EmbeddedFile("APP.ICO");
  ASSERT_TRUE(icon.has_value());
  // The length 13 is passed because the literal holds NUL bytes: built from the pointer alone, the
  // view would end after the three letters "ICO".
  EXPECT_EQ(*icon, std::string_view("ICO\0\x01\xff\xfe\r\n\0end", 13));  // every byte as it is
  EXPECT_EQ(ui::EmbeddedFile("resources\\app.ico"), icon);           // named with a folder
  EXPECT_EQ(ui::EmbeddedFile("tests/ui/data/App.ico"), icon);
  EXPECT_FALSE(ui::EmbeddedFile("missing.ico").has_value());
}

class ProgramRunner : public ::testing::Test {
 protected:
  // Unset notes the old value in env_ before it clears the variable, so the tests may call setenv
  // directly and still have both variables put back when the fixture goes. Clearing them also
  // keeps a script named in the caller's environment out of the tests.
  void SetUp() override {
    ASSERT_TRUE(scratch_.Made());
    env_.Unset("ORVALIS_UI_SCRIPT");
    env_.Unset("ORVALIS_UI_TRANSCRIPT");
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    orv_test::PutFile(p, text);
    return p;
  }

  static std::string Read(const fs::path& p) { return orv_test::ReadFile(p).value_or(""); }

  // The order of these members matters: dir_ is initialised from scratch_, which therefore has to
  // come first. Destruction runs the other way, so the variables are restored before the folder
  // they may point into is removed.
  orv_test::ScratchDir scratch_{"orv-ui-runner"};
  orv_test::EnvironmentGuard env_;
  fs::path dir_ = scratch_.Path();

  // Returns the exit status of one run. screenHostMade is written only when the screen-host maker
  // is called, so a caller has to set it to false beforehand to learn which host was chosen.
  int Run(std::string_view rcFile, bool* screenHostMade = nullptr, std::vector<std::string> args = {}) {
    args.insert(args.begin(), "/usr/bin/testprog");
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change after this loop; the program
    // name is inserted before it for that reason. The closing null is not counted in argc.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return ui::RunProgramWithHosts(
        static_cast<int>(args.size()), argv.data(), rcFile, "help\n", [this](ui::Host& host) { return program_.Main(host); },
        [screenHostMade](int&, char**, ui::ResourceScript resources) {
          if (screenHostMade) *screenHostMade = true;
          // Stands in for the screen: a script that ends the program at once.
          static std::ostringstream ignored;
          // The status tells the hosts apart: click 1 here ends the program with 4, while a script
          // of click 2 ends it with 7. The stream is static so that it is still there after this
          // lambda returns.
          return ui::MakeScriptHost(std::move(resources), "click 1\n", ignored);
        },
        {});
  }

  TestProgram program_;
};

TEST_F(ProgramRunner, ScriptHostWritesTheTranscriptFile) {
  setenv("ORVALIS_UI_SCRIPT", Write("script", "click 2\n").c_str(), 1);
  setenv("ORVALIS_UI_TRANSCRIPT", (dir_ / "transcript").c_str(), 1);
  bool screen = false;
  EXPECT_EQ(Run("test.rc", &screen), 7);
  EXPECT_FALSE(screen);
  EXPECT_EQ(Read(dir_ / "transcript"), "dialog TESTDLG open\n> click 2\ndialog TESTDLG end destroyed\nexit 7\n");
}

// SetUp has cleared the transcript variable, so the same lines go to standard output. Click 1
// leaves no "end destroyed" line, unlike click 2 in the test above.
TEST_F(ProgramRunner, TranscriptOnStandardOutputWhenNotNamed) {
  setenv("ORVALIS_UI_SCRIPT", Write("script", "click 1\n").c_str(), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run("test.rc"), 4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "dialog TESTDLG open\n> click 1\nexit 4\n");
}

TEST_F(ProgramRunner, ScreenHostWithoutAScript) {
  bool screen = false;
  EXPECT_EQ(Run("test.rc", &screen), 4);
  EXPECT_TRUE(screen);
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out, err;
};

// Answered before the resource script, the script or any host is looked at.
TEST_F(ProgramRunner, CommandLineIsAnsweredBeforeAnyHostStarts) {
  const std::vector<CommandLineCase> cases = {
      {"help", {"--help"}, 0, "help\n", ""},
      {"version", {"--version"}, 0, "testprog " ORV_VERSION "\n", ""},
      {"bad", {"--display", ":0"}, 2, "",
       "testprog: unknown argument '--display'; it takes no arguments besides --help and --version "
       "(nothing was changed)\n"},
  };
  // A working script is set on purpose: if it ran, the status would be 7 and the transcript file
  // would appear, so the checks below would notice.
  setenv("ORVALIS_UI_SCRIPT", Write("script", "click 2\n").c_str(), 1);
  setenv("ORVALIS_UI_TRANSCRIPT", (dir_ / "transcript").c_str(), 1);
  for (const CommandLineCase& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool screen = false;
    // absent.rc is not built in, so a run that got past the arguments would end with 125 and not
    // with the expected 0 or 2.
    EXPECT_EQ(Run("absent.rc", &screen, c.args), c.status) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.name;
    EXPECT_FALSE(screen) << c.name;
    EXPECT_TRUE(program_.log.empty()) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "transcript")) << c.name;
  }
}

// A screen-host maker that cannot make its host has said why.
TEST_F(ProgramRunner, NoScreenHostStopsWith125) {
  // Run cannot be used here, as its maker does return a host. The name is a writable array because
  // argv holds pointers to non-const char.
  char name[] = "/usr/bin/testprog";
  char* argv[] = {name, nullptr};
  const int status = ui::RunProgramWithHosts(
      1, argv, "test.rc", "help\n", [this](ui::Host& host) { return program_.Main(host); },
      [](int&, char**, ui::ResourceScript) { return std::unique_ptr<ui::Host>(); }, {});
  EXPECT_EQ(status, ui::kCannotRun);
  EXPECT_TRUE(program_.log.empty());
}

TEST_F(ProgramRunner, UnreadableScriptStopsWith125) {
  setenv("ORVALIS_UI_SCRIPT", (dir_ / "no-such-script").c_str(), 1);
  setenv("ORVALIS_UI_TRANSCRIPT", (dir_ / "transcript").c_str(), 1);
  testing::internal::CaptureStderr();
  bool screen = false;
  EXPECT_EQ(Run("test.rc", &screen), 125);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("testprog: cannot read the UI script " + (dir_ / "no-such-script").string()), std::string::npos)
      << err;
  EXPECT_FALSE(screen);
  EXPECT_FALSE(fs::exists(dir_ / "transcript"));

  // Neither is a folder, a device that never ends, or a FIFO nobody writes to.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // A reader that simply opened and read these would hang the test and not fail it: opening a FIFO
  // for reading normally waits for a writer, and /dev/zero has no end.
  for (const fs::path& notAScript : {dir_, fs::path("/dev/zero"), dir_ / "fifo"}) {
    setenv("ORVALIS_UI_SCRIPT", notAScript.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run("test.rc"), 125);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the UI script"), std::string::npos)
        << notAScript;
  }
}

// The script itself can be read, so the missing parent folder of the transcript is what stops the
// run; the runner does not make that folder.
TEST_F(ProgramRunner, UnwritableTranscriptStopsWith125) {
  setenv("ORVALIS_UI_SCRIPT", Write("script", "click 2\n").c_str(), 1);
  setenv("ORVALIS_UI_TRANSCRIPT", (dir_ / "no-such-folder" / "transcript").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("test.rc"), 125);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the transcript"), std::string::npos);
}

TEST_F(ProgramRunner, MalformedResourceScriptStopsWith125) {
  setenv("ORVALIS_UI_SCRIPT", Write("script", "click 2\n").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("malformed.rc"), 125);
  // The whole output is compared: a fault in the resource script is given as file and line,
  // without the program's name in front.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "malformed.rc:4: expected ',', found '-'\n");
}

TEST_F(ProgramRunner, MissingResourceScriptStopsWith125) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("absent.rc"), 125);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "testprog: the resource script absent.rc is not built in\n");
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// The script host holds the prefix's lock for as long as it runs.
TEST(ScriptHostSingleInstance, SecondClaimFailsWhileTheFirstHostRuns) {
  const orv_test::ScratchDir dir("orv-ui-lock");
  ASSERT_TRUE(dir.Made());
  orv_test::EnvironmentGuard env;
  env.Set("WINEPREFIX", dir.Path().string());
  std::ostringstream t1, t2, t3;
  {
    // The inner block ends the lives of both hosts, and with them the first one's claim, before
    // the third host asks. The streams are declared outside it so that they outlive the hosts.
    auto first = ui::MakeScriptHost(TestResources(), "", t1);
    EXPECT_TRUE(first->ClaimSingleInstance("uitest"));
    EXPECT_TRUE(first->ClaimSingleInstance("uitest"));  // asking again keeps it
    auto second = ui::MakeScriptHost(TestResources(), "", t2);
    testing::internal::CaptureStderr();
    // Both hosts live in this one process, so the claim has to belong to a host and not to the
    // process. POSIX record locks (fcntl) would not do, as they never conflict within a process.
    EXPECT_FALSE(second->ClaimSingleInstance("uitest"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "uitest: another copy is already running for the Wine prefix " + dir.Path().string() +
                  "; this one ends\n");
  }
  auto third = ui::MakeScriptHost(TestResources(), "", t3);
  EXPECT_TRUE(third->ClaimSingleInstance("uitest"));
  EXPECT_EQ(t1.str() + t2.str() + t3.str(), "");  // the claim writes no line
  third.reset();
}

}  // namespace
}  // namespace ui_test
