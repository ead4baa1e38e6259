// The POSIX session services over a scratch Wine prefix, with stand-ins for
// wine and wineboot on PATH that write down how they were started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/dos_paths.h"
#include "tests/support/scratch_dir.h"
#include "ui/posix_session.h"
#include "ui/qt/session_services.h"

namespace {

namespace fs = std::filesystem;

// A host that only records the messages the session services show.
class MessageHost final : public ui::Host {
 public:
  // What one MessageBox call was given. owned keeps only whether there was an owner dialog, not
  // which one.
  struct Box {
    bool owned;
    std::string text, caption;
  };
  // In the order shown. The tests read it by index, so each checks the size first.
  std::vector<Box> boxes;

  const ui::ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view, ui::DialogProc&, ui::Dialog*) override { return -1; }
  ui::Dialog* CreateModeless(std::string_view, ui::DialogProc&) override { return nullptr; }
  int MessageBox(ui::Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned) override {
    // The text and caption arrive as views, so they are copied here; the tests read them long
    // after the call is over.
    boxes.push_back({owner != nullptr, std::string(text), std::string(caption)});
    return ui::kIdOk;
  }
  int RunMessageLoop(const std::vector<ui::Accelerator>*, std::function<void(int)>) override {
    return 0;
  }
  void PostQuit(int) override {}
  // Dereferences session, so the fixture must have filled it before anything asks for it.
  ui::Session& GetSession() override { return *session; }
  bool ClaimSingleInstance(std::string_view) override { return true; }

  // Set from outside after construction, because the session is itself made from this host.
  std::unique_ptr<ui::Session> session;

 private:
  ui::ResourceScript resources_;
};

class PosixSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Made());
    root_ = scratch_.Path();
    fs::create_directories(root_ / "drive_c" / "windows");
    fs::create_directories(root_ / "dosdevices");
    // A Wine prefix maps drive letters through links in dosdevices. Only c: gets one here, which
    // is why the q: path among the failing cases names a drive that does not exist.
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
    // Bare names such as "inst95" or "readme.txt" in the tests are files in this directory. The
    // old directory has to be saved before the move.
    fs::current_path(root_ / "drive_c");
    platform::ResetDriveState();

    // Made last, when the environment, the current directory and the drive state already belong to
    // the scratch prefix.
    host_.session = ui::qthost::MakePosixSession(host_);
  }

  void TearDown() override {
    // Leaves the scratch tree before it is removed, and puts the environment back before the drive
    // state is reset, so the next test starts from the real surroundings.
    fs::current_path(savedCwd_);
    env_.Restore();
    platform::ResetDriveState();
    scratch_.Remove();
  }

  // A stand-in program on PATH: it writes its arguments, one a line, and
  // the Wine prefix it was given.
  void InstallFake(const std::string& name) {
    const fs::path path = root_ / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\n"
                           "{ printf '%s\\n' \"$@\"; echo \"WINEPREFIX=$WINEPREFIX\"; } > \"$ORV_FAKE_LOG.tmp\"\n"
                           "/bin/mv \"$ORV_FAKE_LOG.tmp\" \"$ORV_FAKE_LOG\"\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  // Takes a path relative to the prefix and makes the directories it needs. Every file gets the
  // same "MZ", the readme.txt case included, so the contents cannot be what sets that case apart
  // from a program.
  void MakeFile(const fs::path& relative) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << "MZ";
  }

  // The lines the stand-in wrote, waiting for a program started in the
  // background to get there.
  std::vector<std::string> StartedWith(bool wait = true) {
    // Polls up to 500 times at 10 ms, about five seconds in all. With wait false it looks just
    // once, for tests that expect nothing to have started. Without a log the result is empty.
    for (int i = 0; wait && i < 500 && !fs::exists(log_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ui::Session& session() { return *host_.session; }

  orv_test::ScratchDir scratch_{"orv-session"};
  orv_test::EnvironmentGuard env_;
  fs::path root_;
  fs::path log_;
  fs::path savedCwd_;
  MessageHost host_;
};

TEST_F(PosixSessionTest, StartsAnExeThroughWineWithItsArgumentsAndNoShell) {
  InstallFake("wine");
  MakeFile("drive_c/INST95.EXE");
  // Windows reports a started program with a value above 31, here 33. The name is given without
  // extension and in lower case, yet has to find INST95.EXE. The quotes group two words into one
  // argument, while $HOME;x must arrive as typed, which a shell would have expanded and split.
  EXPECT_EQ(ui::StartProgramForReal("inst95 /q \"two words\" $HOME;x", ui::ShowCommand::kNormal), 33);
  const std::vector<std::string> expected{(root_ / "drive_c" / "INST95.EXE").string(), "/q",
                                          "two words", "$HOME;x", "WINEPREFIX=" + root_.string()};
  EXPECT_EQ(StartedWith(), expected);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(PosixSessionTest, FindsAProgramInTheWindowsDirectory) {
  InstallFake("wine");
  MakeFile("drive_c/windows/winapp.exe");
  // The current directory is drive_c, which has no winapp.exe, so the program can only come from
  // the directory that windir names.
  EXPECT_EQ(session().StartProgram("winapp.exe", ui::ShowCommand::kMinimizedNoActivate), 33);
  ASSERT_FALSE(StartedWith().empty());
  EXPECT_EQ(StartedWith().front(), (root_ / "drive_c" / "windows" / "winapp.exe").string());
}

struct FailedStart {
  const char* name;
  const char* commandLine;
  bool wine;
  int expected;
};

// googletest finds this by argument type and prints the command line instead of the raw bytes of
// the struct.
void PrintTo(const FailedStart& c, std::ostream* out) { *out << '"' << c.commandLine << '"'; }

class FailedStartTest : public PosixSessionTest, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedStartTest, KeepsTheWindowsResultCode) {
  const FailedStart& c = GetParam();
  if (c.wine) InstallFake("wine");
  // Both files exist in every case, so c:\nodir\setup.exe fails for its directory and not for want
  // of a setup.exe.
  MakeFile("drive_c/setup.exe");
  MakeFile("drive_c/readme.txt");
  EXPECT_EQ(ui::StartProgramForReal(c.commandLine, ui::ShowCommand::kNormal), c.expected);
  EXPECT_TRUE(StartedWith(false).empty());
}

// The codes are the Windows ones: 2 for a file not found, 3 for a path not found and 11 for a file
// that is not a valid program. A blank command line counts as a file not found, and a missing Wine
// as 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    ::testing::Values(FailedStart{"FileNotFound", "missing.exe", true, 2},
                      FailedStart{"EmptyCommandLine", "  ", true, 2},
                      FailedStart{"DirectoryNotFound", "c:\\nodir\\setup.exe", true, 3},
                      FailedStart{"DriveNotFound", "q:\\setup.exe", true, 3},
                      FailedStart{"NotAProgram", "readme.txt", true, 11},
                      FailedStart{"NoWine", "setup.exe", false, 11}),
    [](const ::testing::TestParamInfo<FailedStart>& c) { return std::string(c.param.name); });

TEST_F(PosixSessionTest, RestartWithWineRestartsThePrefixSession) {
  InstallFake("wineboot");
  // Caught by hand and not with EXPECT_THROW, because the exit status is checked as well.
  try {
    session().ExitWindows(ui::kEwRestartWindows);
    ADD_FAILURE() << "the session did not end";
  } catch (const ui::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(StartedWith(), (std::vector<std::string>{"--restart", "WINEPREFIX=" + root_.string()}));
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(PosixSessionTest, RestartWithoutWineTellsTheUser) {
  // No wineboot is installed, yet the program must still end; the message comes before the
  // exception leaves the call.
  EXPECT_THROW(session().ExitWindows(ui::kEwRestartWindows), ui::ProgramExit);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_FALSE(host_.boxes[0].owned);
  EXPECT_NE(host_.boxes[0].text.find("Windows (the Wine session) is restarted"), std::string::npos);
}

TEST_F(PosixSessionTest, RebootNeverRebootsButTellsTheUser) {
  // Installed so that the empty log at the end means wineboot was left alone, not that it could
  // not be found.
  InstallFake("wineboot");
  EXPECT_THROW(session().ExitWindows(ui::kEwRebootSystem), ui::ProgramExit);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_NE(host_.boxes[0].text.find("restart it yourself"), std::string::npos);
  EXPECT_TRUE(StartedWith(false).empty());
}

TEST_F(PosixSessionTest, ExitAndRunNamesTheDosProgramAndRestartsWine) {
  InstallFake("wineboot");
  EXPECT_THROW(session().ExitWindowsExec("c:\\temp\\boot.com"), ui::ProgramExit);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_NE(host_.boxes[0].text.find("c:\\temp\\boot.com"), std::string::npos);
  EXPECT_EQ(StartedWith().front(), "--restart");
}

TEST_F(PosixSessionTest, HelpOpensTheFileFromTheWindowsDirectoryInWinehelp) {
  InstallFake("wine");
  // Stored in upper case and asked for in lower case, so the lookup has to ignore case. The path
  // handed on below is a DOS path built with the name as asked for.
  MakeFile("drive_c/windows/STACKCONF.HLP");
  session().ShowHelp("stackconf.hlp", "Host Table");
  const std::vector<std::string> started = StartedWith();
  ASSERT_GE(started.size(), 2u);
  EXPECT_EQ(started[0], "winhlp32.exe");
  EXPECT_EQ(started[1], "c:\\windows\\stackconf.hlp");
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(PosixSessionTest, HelpSaysWhatIsMissing) {
  session().ShowHelp("stackconf.hlp", "Domain Name Info");  // no file
  // With the file now in the current directory, the second call gets past the file check and fails
  // on Wine instead.
  MakeFile("drive_c/stackconf.hlp");
  session().ShowHelp("stackconf.hlp", "IP Address");  // no Wine
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_NE(host_.boxes[0].text.find("\"Domain Name Info\" is not available"), std::string::npos);
  EXPECT_NE(host_.boxes[0].text.find("stackconf.hlp was not found"), std::string::npos);
  EXPECT_NE(host_.boxes[1].text.find("\"IP Address\" is not available"), std::string::npos);
  EXPECT_NE(host_.boxes[1].text.find("Wine is not installed"), std::string::npos);
}

}  // namespace
