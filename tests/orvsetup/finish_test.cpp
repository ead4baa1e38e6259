// Finish as a whole: what it writes on the sample installation, the Done
// answer and the questions, a second Finish, answers that cannot be read, a
// system.ini that cannot be replaced, a Finish that failed part-way and is
// run again, the restart through the script host, and the boot pause.
#include "orvsetup/wizard/finish.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "orvsetup/wizard/host_finish_port.h"
#include "orvsetup/writers/configuration_run.h"
#include "orvsetup/writers/startup_block.h"
#include "platform/profile.h"
#include "tests/orvsetup/finish_fixture.h"
#include "tests/orvsetup/wizard_resources.h"
#include "ui/script/script_host.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FakeSession;
using testing::FinishPrefix;
using testing::Tree;
namespace fs = std::filesystem;

class FinishTest : public FinishPrefix {
 protected:
  FinishOutcome Finish(const ImportResult& settings = OwnStack()) {
    ValueReader values(port_);
    return FinishSetup({settings, flags_, values, port_, session_});
  }
  static std::string Ini(std::string_view file, std::string_view section, std::string_view key) {
    return platform::GetProfileString(section, key, "(none)", file);
  }
  // Names of the files that differ between two snapshots.
  static std::set<std::string> Changed(const Tree& before, const Tree& after) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : after)
      if (before.count(name) == 0 || before.at(name) != bytes) names.insert(name);
    for (const auto& [name, bytes] : before)
      if (after.count(name) == 0) names.insert(name);
    return names;
  }

  PageCompleteFlags flags_ = [] {
    PageCompleteFlags flags;
    flags.SetAll(true);
    return flags;
  }();
  FakeFinishPort port_;
  FakeSession session_;
};

TEST_F(FinishTest, ACompleteFinishWritesEveryFileAndOffersTheRestart) {
  const Tree before = Snapshot();
  port_.answers = {true, true};  // disable the vcd line, restart
  EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
  EXPECT_EQ(port_.Texts("question"),
            (std::vector<std::string>{std::string(kDisableVcdQuestion), std::string(kRestartQuestion)}));
  EXPECT_EQ(port_.closed, 1);
  EXPECT_EQ(port_.bootPauses, 1);
  EXPECT_EQ(Answer("Done"), "1");
  EXPECT_EQ(Changed(before, Snapshot()),
            (std::set<std::string>{"drive_c/autoexec.000", "drive_c/autoexec.bat",
                                   "drive_c/orvalis/etc/cfg/users.sys", "drive_c/orvalis/etc/hosts",
                                   "drive_c/orvalis/etc/nivex.cfg", "drive_c/orvalis/etc/resolv.con",
                                   "drive_c/orvalis/etc/resolv.old", "drive_c/windows/orvlink.ini",
                                   "drive_c/windows/orvmain.ini", "drive_c/windows/orvpost.ini",
                                   "drive_c/windows/orvxfer.ini", "drive_c/windows/system.ini",
                                   "drive_c/windows/winsock.ini"}));
  EXPECT_EQ(Ini("c:\\orvalis\\etc\\nivex.cfg", "ENVIRONMENT", "USER"), "jsmith");
  EXPECT_EQ(Ini("orvxfer.ini", "_config_", "mailaddr"), "jo@example.net");
  for (const char* client : {"OrvWho", "OrvEcho", "OrvHops", "OrvQuery32", "OrvQuery"})
    EXPECT_EQ(Ini("winsock.ini", client, "nameserver"), "192.168.7.53");
  EXPECT_EQ(Get(Windows() / "orvlink.ini"),
            "[Entries]\r\nEntryName0=Example Net\r\n\r\n[Example Net]\r\nPhoneNumber=555-0100\r\n"
            "UserID=jsmith\r\nPassword=secret3\r\nDefaultRoute=1\r\nRedialInterval=3\r\n\r\n"
            "[Settings]\r\nDefaultName=Example Net\r\n");
  for (const char* secret : {"orvlink.ini", "orvpost.ini", "orvmain.ini"})
    EXPECT_EQ(Mode(Windows() / secret), 0600u) << secret;
  EXPECT_EQ(port_.Texts("warning"), std::vector<std::string>{});
}

TEST_F(FinishTest, TheRestartRefusedAndTheBootPauseFailing) {
  port_.answers = {false, false};
  EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
  EXPECT_EQ(port_.bootPauses, 0);
  Renew();
  port_ = {};
  port_.answers = {false, true};
  port_.bootPauseResult = -1;
  EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
  ASSERT_EQ(port_.boxes.back().kind, "owned");
  EXPECT_EQ(port_.boxes.back().caption, "BootPause");
  EXPECT_EQ(port_.boxes.back().text, "Error returned from Dialog Procedure");
}

TEST_F(FinishTest, MissingInformationAsksAndNoKeepsTheWizardOpen) {
  flags_.Set(4, false);
  port_.answers = {false, false};  // keep the vcd line; do not leave setup
  EXPECT_EQ(Finish(), FinishOutcome::kStayOnDonePage);
  EXPECT_EQ(port_.closed, 0);
  EXPECT_EQ(Answer("Done"), "0");
  EXPECT_EQ(port_.Texts("question").back(), kMissingInformationQuestion);
  EXPECT_EQ(port_.boxes.back().caption, "Orvalis Setup Wizard");

  // Yes leaves setup without the restart question.
  port_ = {};
  port_.answers = {false, true};
  EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
  EXPECT_EQ(port_.closed, 1);
  EXPECT_EQ(port_.Texts("question").size(), 2u);

  // Filled in and finished again: Done becomes 1.
  flags_.Set(4, true);
  port_ = {};
  port_.answers = {false, false};
  EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
  EXPECT_EQ(Answer("Done"), "1");
}

TEST_F(FinishTest, ASecondFinishAddsOneHostLineAndOneBackupAndNothingElse) {
  port_.answers = {true, false};
  Finish();
  const Tree first = Snapshot();
  port_.answers = {false};  // the vcd line is disabled now: only the restart question
  Finish();
  const Tree second = Snapshot();
  EXPECT_EQ(Changed(first, second),
            (std::set<std::string>{"drive_c/autoexec.001", "drive_c/autoexec.bat",
                                   "drive_c/orvalis/etc/hosts"}));
  const std::string& hosts = second.at("drive_c/orvalis/etc/hosts");
  EXPECT_EQ(hosts, first.at("drive_c/orvalis/etc/hosts") + "127.0.0.1\tpc20.example.net\tpc20\r\n");
  EXPECT_EQ(second.at("drive_c/orvalis/etc/resolv.old"), "domain example.org\r\nnameserver 10.0.0.1\r\n");
  const std::string& startup = second.at("drive_c/autoexec.bat");
  EXPECT_EQ(startup.find("rem ---ORVALS---\r\nset USER="), startup.rfind("rem ---ORVALS---\r\nset USER="));
  EXPECT_EQ(startup, StartupFileWithBlock(first.at("drive_c/autoexec.bat"),
                                          {{"USER", "jsmith"}, {"HOSTNAME", "pc20"}, {"TZ", "EST5EDT"}}));
}

TEST_F(FinishTest, WithoutTheOwnStackOnlyTheStartupFileMailAndFtpSettingsChange) {
  PutWindowsFile("orvpost.ini", "[_GLOBAL]\r\nmaildir=c:\\mail\r\n");
  fs::create_directories(DriveC() / "mail");
  const Tree before = Snapshot();
  port_.answers = {true};
  EXPECT_EQ(Finish({}), FinishOutcome::kWizardClosed);
  EXPECT_EQ(Changed(before, Snapshot()),
            (std::set<std::string>{"drive_c/autoexec.000", "drive_c/autoexec.bat",
                                   "drive_c/mail/cfg/users.sys", "drive_c/windows/orvmain.ini",
                                   "drive_c/windows/orvpost.ini", "drive_c/windows/orvxfer.ini"}));
  EXPECT_EQ(Ini("orvpost.ini", "_SMTP", "NAMESERVER"), "(none)");
  EXPECT_EQ(port_.Texts("question"), std::vector<std::string>{std::string(kRestartQuestion)});
}

TEST_F(FinishTest, Windows95LeavesSystemIniAloneAndStartsTheInstaller) {
  PutWindowsFile("orvmain.ini", Get(Windows() / "orvmain.ini") + "Win95=1\r\n");
  const std::string systemIni = Get(Windows() / "system.ini");
  port_.answers = {false};
  Finish();
  EXPECT_EQ(Get(Windows() / "system.ini"), systemIni);
  EXPECT_EQ(session_.requests, std::vector<std::string>{"start inst95.exe minimized"});
  EXPECT_EQ(port_.Texts("question"), std::vector<std::string>{std::string(kRestartQuestion)});
}

TEST_F(FinishTest, AMissingSystemIniEndsAtOnceBeforeHostsAndDone) {
  fs::remove(Windows() / "system.ini");
  const std::string hosts = Get(Etc() / "hosts");
  EXPECT_EQ(Finish(), FinishOutcome::kEndAtOnce);
  EXPECT_EQ(Get(Etc() / "hosts"), hosts);
  EXPECT_EQ(Answer("Done"), "0");
  EXPECT_EQ(port_.closed, 0);
  EXPECT_EQ(port_.Texts("warning"), std::vector<std::string>{std::string(kSettingsMissingMessage)});
}

// The answers are read once, before anything is written. When orvmain.ini
// cannot be read, every answer would read as empty: Finish then writes
// nothing, says so, and stays on the Done page.
TEST_F(FinishTest, AnswersThatCannotBeReadWriteNothingAndAreTold) {
  using platform::testing::FaultInjector;
  using platform::testing::FileCall;
  struct Case {
    const char* name;
    FileCall call;
    int error;
  };
  for (const Case& c : {Case{"OpenEio", FileCall::kOpen, EIO}, Case{"OpenEacces", FileCall::kOpen, EACCES},
                        Case{"ReadEio", FileCall::kRead, EIO}, Case{"CloseEio", FileCall::kClose, EIO}}) {
    SCOPED_TRACE(c.name);
    Renew();
    port_ = {};
    port_.answers = {true, true};
    const Tree before = Snapshot();
    FinishOutcome outcome = FinishOutcome::kWizardClosed;
    {
      FaultInjector faults;
      faults.Fail(c.call, 1, c.error);  // the first file Finish opens is orvmain.ini
      outcome = Finish();
      EXPECT_TRUE(faults.Failed());
    }
    EXPECT_EQ(outcome, FinishOutcome::kStayOnDonePage);
    EXPECT_EQ(Changed(before, Snapshot()), std::set<std::string>{});
    ASSERT_EQ(port_.boxes.size(), 1u);
    EXPECT_EQ(port_.boxes[0].kind, "warning");
    EXPECT_EQ(port_.boxes[0].caption, "Orvalis");
    EXPECT_EQ(port_.boxes[0].text, kAnswersNotReadMessage);
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{"orvmain.ini"});
    EXPECT_EQ(port_.closed, 0);

    // Readable again, the same Finish writes every answer.
    port_ = {};
    port_.answers = {true, false};
    EXPECT_EQ(Finish(), FinishOutcome::kWizardClosed);
    EXPECT_NE(Get(Etc() / "hosts").find("127.0.0.1\tpc20.example.net\tpc20\r\n"), std::string::npos);
    EXPECT_EQ(port_.Texts("warning"), std::vector<std::string>{});
  }
}

// A system.ini that cannot be replaced stays as it was; the run goes on
// with the hosts line, resolv.con, winsock.ini, Done and the restart.
TEST_F(FinishTest, ASystemIniThatCannotBeReplacedIsToldAndTheRunGoesOn) {
  using platform::testing::FaultInjector;
  using platform::testing::FileCall;
  const Tree before = Snapshot();
  port_.answers = {true, true};  // disable the vcd line, restart
  FinishOutcome outcome = FinishOutcome::kStayOnDonePage;
  {
    FaultInjector faults;
    // After Yes, the next rename is the one that would put the new system.ini in place.
    port_.onQuestion = [&faults](std::string_view text) {
      if (text == kDisableVcdQuestion) faults.Fail(FileCall::kRename, faults.Count(FileCall::kRename) + 1, EIO);
    };
    outcome = Finish();
    EXPECT_TRUE(faults.Failed());
  }
  EXPECT_EQ(outcome, FinishOutcome::kWizardClosed);
  const Tree after = Snapshot();
  EXPECT_EQ(after.at("drive_c/windows/system.ini"), before.at("drive_c/windows/system.ini"));
  EXPECT_EQ(Changed(before, after),
            (std::set<std::string>{"drive_c/autoexec.000", "drive_c/autoexec.bat",
                                   "drive_c/orvalis/etc/cfg/users.sys", "drive_c/orvalis/etc/hosts",
                                   "drive_c/orvalis/etc/nivex.cfg", "drive_c/orvalis/etc/resolv.con",
                                   "drive_c/orvalis/etc/resolv.old", "drive_c/windows/orvlink.ini",
                                   "drive_c/windows/orvmain.ini", "drive_c/windows/orvpost.ini",
                                   "drive_c/windows/orvxfer.ini", "drive_c/windows/winsock.ini"}));
  EXPECT_EQ(after.at("drive_c/orvalis/etc/hosts"),
            before.at("drive_c/orvalis/etc/hosts") + "127.0.0.1\tpc20.example.net\tpc20\r\n");
  for (const char* client : {"OrvWho", "OrvEcho", "OrvHops", "OrvQuery32", "OrvQuery"})
    EXPECT_EQ(Ini("winsock.ini", client, "nameserver"), "192.168.7.53");
  EXPECT_EQ(Answer("Done"), "1");
  ASSERT_EQ(port_.Texts("warning"), std::vector<std::string>{std::string(kSettingsNotRewrittenMessage)});
  EXPECT_EQ(port_.boxes[1].args, std::vector<std::string>{"c:\\windows\\system.ini"});
  EXPECT_EQ(port_.Texts("question"),
            (std::vector<std::string>{std::string(kDisableVcdQuestion), std::string(kRestartQuestion)}));
  EXPECT_EQ(port_.closed, 1);
  EXPECT_EQ(port_.bootPauses, 1);
}

TEST_F(FinishTest, DialerEntriesByPasswordAndProvider) {
  struct Case {
    const char* name;
    const char* answers;
    const char* orvlink;
  };
  for (const Case& c : {
           Case{"NoPassword", "Provider=Net\r\nPPhone=1\r\nPUserID=u\r\n",
                "[Entries]\r\nEntryName0=Net\r\n\r\n[Net]\r\nPhoneNumber=1\r\nUserID=u\r\n"
                "SupplyPassword=1\r\nDefaultRoute=1\r\nRedialInterval=3\r\n\r\n"
                "[Settings]\r\nDefaultName=Net\r\n"},
           Case{"NoProvider", "PPhone=1\r\n",
                "[Entries]\r\nEntryName0=Old\r\n\r\n[Settings]\r\nDefaultName=\r\n"},
       }) {
    SCOPED_TRACE(c.name);
    Renew();
    port_ = {};
    PutWindowsFile("orvmain.ini", std::string("[Config]\r\nWin95=1\r\n") + c.answers);
    PutWindowsFile("orvlink.ini", "[Entries]\r\nEntryName0=Old\r\n");
    port_.answers = {false};
    Finish();
    EXPECT_EQ(Get(Windows() / "orvlink.ini"), c.orvlink);
  }
}

TEST_F(FinishTest, AFinishThatFailedPartWayEndsAsASecondFinishDoes) {
  // What two clean Finishes leave, but for what every run adds: a backup, a
  // hosts line, two empty lines before the startup block.
  const auto normal = [](Tree tree) {
    for (auto it = tree.begin(); it != tree.end();)
      it = it->first.starts_with("drive_c/autoexec.0") ? tree.erase(it) : std::next(it);
    tree.erase("drive_c/orvalis/etc/hosts");
    std::string& startup = tree["drive_c/autoexec.bat"];
    for (std::size_t at; (at = startup.find("\r\n\r\n")) != std::string::npos;)
      startup.erase(at, 2);
    return tree;
  };
  port_.answers = {true, false};
  Finish();
  port_.answers = {false};
  Finish();
  const Tree twice = normal(Snapshot());
  using platform::testing::FaultInjector;
  using platform::testing::FileCall;
  for (const FileCall kind : {FileCall::kOpen, FileCall::kWrite, FileCall::kRename, FileCall::kFsync,
                              FileCall::kMkdir, FileCall::kChdir, FileCall::kStat}) {
    SCOPED_TRACE(std::string(platform::testing::NameOf(kind)));
    Renew();
    port_ = {};
    port_.answers = {true, true, true, true};
    {
      FaultInjector faults;
      faults.Fail(kind, FaultInjector::kEveryCall, EIO);
      Finish();
    }
    EXPECT_FALSE(port_.boxes.empty());
    for (const auto& [name, bytes] : Snapshot()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    port_ = {};
    port_.answers = {true, false};
    Finish();
    EXPECT_EQ(normal(Snapshot()), twice);
    const std::string hosts = Get(Etc() / "hosts");
    EXPECT_EQ(hosts.find("pc20\r\n127.0.0.1\tpc20.example.net\tpc20\r\n127"), std::string::npos);
  }
}

// The keys of an INI file's text by section and name, in lower case, with
// their values; a line that is neither a section, a key nor blank (half a
// line) is kept under the key "(line)" so that it shows.
std::map<std::pair<std::string, std::string>, std::string> IniKeys(const std::string& text) {
  std::map<std::pair<std::string, std::string>, std::string> keys;
  std::string section;
  std::istringstream in(text);
  auto lower = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      section = lower(line.substr(1, line.size() - 2));
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      keys[{section, lower(line.substr(0, eq))}] = line.substr(eq + 1);
    } else {
      keys[{section, "(line)"}] += line;
    }
  }
  return keys;
}

// A whole Finish with each call that changes files failing in turn (each
// call of each such kind, with the error a user meets most there: a full
// disk for writes and syncs, no right for renames, links, removals and new
// folders): each file the suite writes whole is as it was or as a Finish
// without faults leaves it, each key of the profile files (written key by
// key) is, a list that gets lines appended holds whole lines, no
// temporary or journal is left, and a Finish that did not get
// as far as a Finish without faults says so in a box.
TEST_F(FinishTest, UnderEveryWriteFaultEachFileIsOldOrNewAndAFailureIsTold) {
  using platform::testing::FaultRun;
  using platform::testing::FileCall;
  Tree before;
  Tree complete;
  platform::testing::FaultSweep sweep;
  sweep.prepare = [&] {
    Renew();
    port_ = {};
    port_.answers = {true, false};  // disable the vcd line, no restart
    before = Snapshot();
  };
  sweep.stand = [](platform::testing::FaultInjector& faults) { faults.SkipSyncs(); };
  sweep.run = [&] {
    Finish();
    return true;  // what Finish says is in the boxes
  };
  sweep.check = [&](const FaultRun& run) {
    const Tree after = Snapshot();
    for (const auto& [name, bytes] : after) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      EXPECT_EQ(name.find("journal"), std::string::npos) << name;
      const bool old = before.count(name) != 0 && before.at(name) == bytes;
      const bool made = complete.count(name) != 0 && complete.at(name) == bytes;
      if (old || made) continue;
      // A list that gets lines appended one by one (users.sys) may stop
      // after any whole line.
      const bool someLines = complete.count(name) != 0 && bytes.ends_with("\n") &&
                             complete.at(name).starts_with(bytes) &&
                             (before.count(name) == 0 || bytes.starts_with(before.at(name)));
      if (someLines) continue;
      const bool profile = name.ends_with(".ini") || name.ends_with(".cfg");
      ASSERT_TRUE(profile && complete.count(name) != 0) << name << ": " << bytes;
      const auto keysBefore = before.count(name) != 0 ? IniKeys(before.at(name)) : decltype(IniKeys("")){};
      const auto keysMade = IniKeys(complete.at(name));
      for (const auto& [key, value] : IniKeys(bytes)) {
        const bool oldKey = keysBefore.count(key) != 0 && keysBefore.at(key) == value;
        const bool newKey = keysMade.count(key) != 0 && keysMade.at(key) == value;
        EXPECT_TRUE(oldKey || newKey) << name << " [" << key.first << "] " << key.second << "=" << value;
      }
    }
    if (run.failed && after != complete) {
      EXPECT_FALSE(port_.boxes.empty());
    }
  };
  sweep.errors = [](FileCall call) {
    switch (call) {
      case FileCall::kWrite:
      case FileCall::kFsync:
      case FileCall::kFallocate:
        return std::vector<int>{ENOSPC};
      case FileCall::kRename:
      case FileCall::kRenameNoReplace:
      case FileCall::kLinkat:
      case FileCall::kUnlink:
      case FileCall::kMkdir:
        return std::vector<int>{EACCES};
      case FileCall::kFtruncate:
        return std::vector<int>{EROFS};
      default:
        return std::vector<int>{};  // none: reads that fail are the answers' own tests
    }
  };
  platform::testing::CallCounts counts = platform::testing::CountCalls(sweep);
  complete = Snapshot();
  for (std::size_t kind = 0; kind < counts.size(); ++kind) {
    if (sweep.errors(FileCall(kind)).empty()) counts[kind] = 0;
  }
  platform::testing::RunFaults(sweep, platform::testing::EachCallFailing(sweep, counts));
}

// The restart and the boot pause through the script host.
std::string RunBootPause(const std::string& script) {
  std::ostringstream transcript;
  ui::RunScripted(testing::WizardScript(), script, transcript, [](ui::Host& host) {
    BootPauseDlgProc proc(host);
    host.RunModal(kBootPauseTemplate, proc, nullptr);
    return 0;
  });
  return transcript.str();
}

TEST_F(FinishTest, TheBootPauseRestartsTheSessionNeverTheMachine) {
  struct Case {
    const char* name;
    const char* win95;
    const char* temp;
    const char* script;
    const char* expected;
  };
  for (const Case& c : {
           Case{"Windows95", "Win95=1\r\n", "c:\\temp", "on-restart accept\ntimer\n",
                "restart code=66 -> accepted\nexit 0\n"},
           Case{"Windows31", "", "c:\\temp", "on-restart accept\ntimer\n",
                "restart exec=\"c:\\\\temp\\\\boot.com\" -> accepted\nexit 0\n"},
           Case{"NoTemp", "", nullptr, "on-restart accept\ntimer\n", "restart code=66 -> accepted\nexit 0\n"},
           Case{"Refused", "", "c:\\temp", "on-restart refuse\ntimer\n",
                "restart exec=\"c:\\\\temp\\\\boot.com\" -> refused\ndialog IDD_BOOTPAUSE end 0\nexit 0\n"},
       }) {
    SCOPED_TRACE(c.name);
    PutWindowsFile("orvmain.ini", std::string("[Config]\r\n") + c.win95);
    if (c.temp) {
      ::setenv("TEMP", c.temp, 1);
    } else {
      ::unsetenv("TEMP");
    }
    const std::string transcript = RunBootPause(c.script);
    EXPECT_EQ(transcript.substr(transcript.find("\nrestart ") + 1), c.expected) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos);
  }
}

TEST_F(FinishTest, FromADisketteDriveTheUserIsToldToRemoveIt) {
  fs::create_directories(Root() / "floppy");
  fs::create_directory_symlink("../floppy", Root() / "dosdevices" / "a:");
  ASSERT_TRUE(platform::SetCurrentDrive('a'));
  const std::string transcript = RunBootPause("answer ok\non-restart accept\ntimer\n");
  EXPECT_TRUE(platform::SetCurrentDrive('c'));
  EXPECT_NE(transcript.find("box owner=IDD_BOOTPAUSE caption=\"Orvalis\" icon=none buttons=ok default=1 "
                            "text=\"If you are installing from diskettes, please remove the diskette "
                            "now.\" -> ok\n> on-restart accept\n> timer\nrestart "),
            std::string::npos)
      << transcript;
}

// A whole Finish through the host port, as the dialog layer runs it.
TEST_F(FinishTest, UnderTheScriptHostTheBoxesAreOwnedAsWindowsOwnsThem) {
  fs::remove(Etc() / "resolv.con");
  fs::create_directories(Etc() / "resolv.con");  // cannot be replaced: the plain box
  ::setenv("TEMP", "c:\\temp", 1);
  std::ostringstream transcript;
  FinishOutcome outcome = FinishOutcome::kStayOnDonePage;
  class Wizard final : public ui::DialogProc {
   public:
    Wizard(std::function<void(ui::Dialog&)> init) : init_(std::move(init)) {}
    void OnInit(ui::Dialog& dialog) override { init_(dialog); }

   private:
    std::function<void(ui::Dialog&)> init_;
  };
  ui::RunScripted(testing::WizardScript(),
                  "answer no\nanswer ok\nanswer yes\non-restart accept\ntimer\n", transcript,
                  [&](ui::Host& host) {
                    Wizard wizard([&](ui::Dialog& dialog) {
                      HostFinishPort port(host, dialog, [&dialog] { dialog.End(0); });
                      ValueReader values(port);
                      outcome = FinishSetup({OwnStack(), flags_, values, port, host.GetSession()});
                    });
                    return host.RunModal("CONFIG", wizard, nullptr);
                  });
  const std::string text = transcript.str();
  for (const std::string line : {
           "box owner=none caption=\"Disable VCD\" icon=none buttons=yesno default=1 text=\"You have a",
           "box owner=none caption=\"resolv.con\" icon=none buttons=ok default=1 text=\"Unable to open file\" -> ok",
           "box owner=none caption=\"Orvalis\" icon=none buttons=yesno default=1 text=\"You will need to restart",
           "dialog IDD_BOOTPAUSE open", "restart exec="}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
}  // namespace orvsetup
