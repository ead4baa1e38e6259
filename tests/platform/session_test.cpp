// The session services over a scratch Wine prefix, with stand-ins for
// wine and wineboot on PATH that write down how they were started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/dos_paths.h"
#include "platform/session.h"
#include "platform/testing/process_state.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Made());
    root_ = scratch_.Path();
    fs::create_directories(root_ / "drive_c" / "windows");
    fs::create_directories(root_ / "dosdevices");
    fs::create_directory_symlink(root_ / "drive_c", root_ / "dosdevices" / "c:");
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "home");
    log_ = root_ / "started.log";

    env_.Set("PATH", (root_ / "bin").string());
    env_.Set("WINEPREFIX", root_.string());
    env_.Set("windir", "c:\\windows");
    env_.Set("HOME", (root_ / "home").string());
    env_.Set("ORV_FAKE_LOG", log_.string());
    savedCwd_ = fs::current_path();
    // Program names without a folder are looked up from here, so the tests put their files in the
    // root of drive c:.
    fs::current_path(root_ / "drive_c");
    // Comes after the environment and working directory are set, as in TearDown, so that drive
    // state starts over from the new values.
    platform::testing::ResetDriveState();
  }

  void TearDown() override {
    // The working directory lies inside the scratch folder, so it is left before that folder is
    // removed.
    fs::current_path(savedCwd_);
    env_.Restore();
    platform::testing::ResetDriveState();
    scratch_.Remove();
  }

  // A stand-in program on PATH: it writes its arguments, one a line, and
  // the Wine prefix it was given.
  void InstallFake(const std::string& name) {
    const fs::path path = root_ / "bin" / name;
    // The log is written under another name and then renamed, so a reader that waits only for the
    // file to exist never sees half of it. mv needs its full path because PATH holds nothing but
    // the scratch bin folder.
    std::ofstream(path) << "#!/bin/sh\n"
                           "{ printf '%s\\n' \"$@\"; echo \"WINEPREFIX=$WINEPREFIX\"; } > \"$ORV_FAKE_LOG.tmp\"\n"
                           "/bin/mv \"$ORV_FAKE_LOG.tmp\" \"$ORV_FAKE_LOG\"\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  void MakeFile(const fs::path& relative) {
    fs::create_directories((root_ / relative).parent_path());
    // "MZ" is the signature that DOS and Windows executables begin with.
    std::ofstream(root_ / relative) << "MZ";
  }

  // The lines the stand-in wrote, waiting for a program started in the
  // background to get there.
  std::vector<std::string> StartedWith(bool wait = true) {
    // Waits at most 500 times 10 ms, about five seconds. With wait false the loop is skipped, and
    // a missing log gives an empty list.
    for (int i = 0; wait && i < 500 && !fs::exists(log_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // What the services tell the user, in order.
  platform::TellUser Tell() {
    // The callback holds a pointer to the fixture, so it must not be called after the test ends.
    return [this](const std::string& text) { told_.push_back(text); };
  }

  orv_test::ScratchDir scratch_{"orv-session"};
  orv_test::EnvironmentGuard env_;
  fs::path root_;
  fs::path log_;
  fs::path savedCwd_;
  std::vector<std::string> told_;
};

TEST_F(SessionTest, StartsAnExeThroughWineWithItsArgumentsAndNoShell) {
  InstallFake("wine");
  MakeFile("drive_c/INST95.EXE");
  // The name lacks its extension and differs in case, yet must find INST95.EXE. The quoted words
  // arrive as one argument, and $HOME;x arrives unexpanded and unsplit, which a shell would not
  // allow.
  EXPECT_EQ(platform::StartProgram("inst95 /q \"two words\" $HOME;x"), 33);
  const std::vector<std::string> expected{(root_ / "drive_c" / "INST95.EXE").string(), "/q",
                                          "two words", "$HOME;x", "WINEPREFIX=" + root_.string()};
  EXPECT_EQ(StartedWith(), expected);
  EXPECT_TRUE(told_.empty());
}

TEST_F(SessionTest, FindsAProgramInTheWindowsDirectory) {
  InstallFake("wine");
  MakeFile("drive_c/windows/winapp.exe");
  EXPECT_EQ(platform::StartProgram("winapp.exe"), 33);
  // front() needs a non-empty list, so this check must come first.
  ASSERT_FALSE(StartedWith().empty());
  EXPECT_EQ(StartedWith().front(), (root_ / "drive_c" / "windows" / "winapp.exe").string());
}

struct FailedStart {
  const char* name;
  const char* commandLine;
  bool wine;
  int expected;
};

void PrintTo(const FailedStart& c, std::ostream* out) { *out << '"' << c.commandLine << '"'; }

class FailedStartTest : public SessionTest, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedStartTest, KeepsTheWindowsResultCode) {
  const FailedStart& c = GetParam();
  if (c.wine) InstallFake("wine");
  // Both files exist in each case, so NoWine fails for want of Wine alone, and NotAProgram fails
  // although readme.txt is there and begins with "MZ".
  MakeFile("drive_c/setup.exe");
  MakeFile("drive_c/readme.txt");
  EXPECT_EQ(platform::StartProgram(c.commandLine), c.expected);
  // No waiting here: nothing is expected, and each case would otherwise take the full five
  // seconds.
  EXPECT_TRUE(StartedWith(false).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    ::testing::Values(FailedStart{"FileNotFound", "missing.exe", true, 2},
                      FailedStart{"EmptyCommandLine", "  ", true, 2},
                      FailedStart{"DirectoryNotFound", "c:\\nodir\\setup.exe", true, 3},
                      FailedStart{"DriveNotFound", "q:\\setup.exe", true, 3},
                      FailedStart{"NotAProgram", "readme.txt", true, 11},
                      FailedStart{"NoWine", "setup.exe", false, 11}),
    [](const ::testing::TestParamInfo<FailedStart>& c) { return std::string(c.param.name); });

TEST_F(SessionTest, RestartWithWineRestartsThePrefixSession) {
  InstallFake("wineboot");
  platform::RestartWindows(Tell());
  // The prefix line comes last in the log, so this also shows that --restart was the only
  // argument.
  EXPECT_EQ(StartedWith(), (std::vector<std::string>{"--restart", "WINEPREFIX=" + root_.string()}));
  EXPECT_TRUE(told_.empty());
}

TEST_F(SessionTest, RestartWithoutWineTellsTheUser) {
  platform::RestartWindows(Tell());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("Windows (the Wine session) is restarted"), std::string::npos);
}

TEST_F(SessionTest, RebootNeverRebootsButTellsTheUser) {
  // With wineboot at hand, the empty log below shows that it was left alone, not that it could not
  // be found.
  InstallFake("wineboot");
  platform::RebootSystem(Tell());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("restart it yourself"), std::string::npos);
  EXPECT_TRUE(StartedWith(false).empty());
}

TEST_F(SessionTest, ExitAndRunNamesTheDosProgramAndRestartsWine) {
  InstallFake("wineboot");
  platform::RestartWindowsAfter("c:\\temp\\boot.com", Tell());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("c:\\temp\\boot.com"), std::string::npos);
  EXPECT_EQ(StartedWith().front(), "--restart");
}

TEST_F(SessionTest, HelpOpensTheFileFromTheWindowsDirectoryInWinehelp) {
  InstallFake("wine");
  MakeFile("drive_c/windows/STACKCONF.HLP");
  platform::OpenHelp("stackconf.hlp", "Host Table", Tell());
  const std::vector<std::string> started = StartedWith();
  ASSERT_GE(started.size(), 2u);
  EXPECT_EQ(started[0], "winhlp32.exe");
  // The path is passed in DOS form with the name as the caller spelt it, though the file on disk
  // is in capitals.
  EXPECT_EQ(started[1], "c:\\windows\\stackconf.hlp");
  EXPECT_TRUE(told_.empty());
}

TEST_F(SessionTest, HelpSaysWhatIsMissing) {
  platform::OpenHelp("stackconf.hlp", "Domain Name Info", Tell());  // no file
  // Now the file is found, so the second call gets as far as looking for Wine.
  MakeFile("drive_c/stackconf.hlp");
  platform::OpenHelp("stackconf.hlp", "IP Address", Tell());  // no Wine
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_NE(told_[0].find("\"Domain Name Info\" is not available"), std::string::npos);
  EXPECT_NE(told_[0].find("stackconf.hlp was not found"), std::string::npos);
  EXPECT_NE(told_[1].find("\"IP Address\" is not available"), std::string::npos);
  EXPECT_NE(told_[1].find("Wine is not installed"), std::string::npos);
}

// The URL of a help page: the path's bytes that a URL cannot hold as they
// are (a blank, '#', '%', non-ASCII) escaped, a Windows path given a third
// slash and forward slashes; the keyword's section after '#'.
TEST(HelpPageTest, NamesSectionsAndUrls) {
  EXPECT_EQ(platform::HelpPageName("c:\\ORV\\STACKCONF.HLP"), "stackconf.html");
  EXPECT_EQ(platform::HelpSectionId("Domain Name Info"), "domain-name-info");
  // A run of blanks or punctuation becomes one hyphen, and none is left at either end.
  EXPECT_EQ(platform::HelpSectionId(" IP  Address/2 "), "ip-address-2");
  EXPECT_EQ(platform::FileUrl("/opt/a b/#1%\xc3\xa9/stackconf.html", "host-table"),
            "file:///opt/a%20b/%231%25%C3%A9/stackconf.html#host-table");
  // The colon after a drive letter stays as it is, while the one in /usr/x:y.html below becomes
  // %3A. An empty section adds no '#'.
  EXPECT_EQ(platform::FileUrl("C:\\Program Files\\orv\\help\\stackconf.html", "ip-address"),
            "file:///C:/Program%20Files/orv/help/stackconf.html#ip-address");
  EXPECT_EQ(platform::FileUrl("/usr/x:y.html", ""), "file:///usr/x%3Ay.html");
}

// The search never looks in the working directory: not for an empty element
// of PATH (leading, trailing or doubled ':'), nor for a relative one.
TEST_F(SessionTest, ProgramSearchSkipsTheWorkingDirectory) {
  const fs::path planted = root_ / "drive_c" / "wine";  // the working directory
  std::ofstream(planted) << "#!/bin/sh\n";
  fs::permissions(planted, fs::perms::owner_all);
  fs::create_directories(root_ / "drive_c" / "rel");
  // copy_file carries the permission bits over, so this copy can be run as well.
  fs::copy_file(planted, root_ / "drive_c" / "rel" / "wine");
  const std::string bin = (root_ / "bin").string();
  // The bin folder is still empty, so the planted files are the only ones a faulty search could
  // return.
  for (const std::string& path : {std::string(), std::string(":"), ":" + bin, bin + ":", bin + "::" + bin,
                                 std::string("rel"), std::string(".")}) {
    env_.Set("PATH", path);
    EXPECT_EQ(platform::FindOnPath("wine"), std::nullopt) << "PATH=" << path;
  }
  MakeFile("drive_c/setup.exe");
  env_.Set("PATH", ":" + bin);
  EXPECT_EQ(platform::StartProgram("setup.exe"), 11);  // no Wine on PATH
  InstallFake("wine");
  // PATH still begins with an empty element, so the search must pass over it and go on to bin.
  EXPECT_EQ(platform::FindOnPath("wine"), (root_ / "bin" / "wine").string());
}

}  // namespace
