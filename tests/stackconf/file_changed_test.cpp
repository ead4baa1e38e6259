// Each page of the real console under the script host, with its file
// changed by "another program" (the test) between the page's load and its
// save: the page asks before it writes over the change; No keeps the other
// program's file and shows it, Yes writes the page's own; a file nobody
// changed is saved without a question. And each page's Save under every
// fault of its file calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/fault_sweep.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"

namespace stackconf {
namespace {

using testing::Category;
using testing::Click;
using testing::Set;
namespace fs = std::filesystem;

// Every page of the console, as the program has them.
struct AllPages {
  explicit AllPages(ConsoleServices& console) : hosts(console), environment(console), dns(console), ip(console) {}
  HostTablePage hosts;
  EnvironmentPage environment;
  ResolverPage dns;
  IpAddressPage ip;
};

struct PageCase {
  const char* file;         // the name the question gives
  std::string where;        // folder under drive c:
  std::string script;       // enters the page and edits it, before Save...
  std::string before;       // the file as the page reads it
  std::string theirs;       // what the other program writes
  std::string ours;         // the file as the page's save writes it over before
  std::string shown;        // a dump line that shows theirs after No
  std::string afterSave;    // script lines a save of the page asks for
};

const std::string kSave = "> click " + std::to_string(IDC_SAVE);

std::vector<PageCase> Cases() {
  return {
      {"hosts", "etc", Set(IDC_HOSTS_ADDRESS, "10.0.0.9") + Set(IDC_HOSTS_NAME, "gamma") + Click(IDC_HOSTS_ADD),
       "127.0.0.1\tlocalhost\r\n10.0.0.5\talpha\r\n",
       // The same size: only the checksum tells it apart when the stamp is too.
       "127.0.0.1\tlocalhost\r\n10.0.0.7\talpha\r\n",
       "127.0.0.1\tlocalhost\r\n10.0.0.5\talpha\r\n10.0.0.9\tgamma\r\n", "1107 combobox text=\"10.0.0.7\"", ""},
      {"resolv.con", "etc", Category(2) + Set(IDC_DNS_PRIMARY, "10.0.0.9"),
       "domain example.com\r\nnameserver 10.0.0.1\r\n", "domain example.com\r\nnameserver 10.0.0.7\r\n",
       "domain example.com\r\nnameserver 10.0.0.9\r\n", "1203 edit text=\"10.0.0.7\"", ""},
      {"system.ini", "windows", Category(3) + Set(IDC_IP_ADDRESS, "10.0.0.9"),
       "[VIPCFGX]\r\nifconfig1=pktdrv0 10.0.0.5 netmask 255.0.0.0\r\n",
       "[VIPCFGX]\r\nifconfig1=pktdrv0 10.0.0.7 netmask 255.0.0.0\r\n",
       "[VIPCFGX]\r\nifconfig1=pktdrv0 10.0.0.9 netmask 255.0.0.0\r\n", "1301 edit text=\"10.0.0.7\"", "answer no\n"},
      {"tessel.cfg", "etc", Category(1) + Set(IDC_ENV_VALUES, "bob") + Click(IDC_ENV_EDIT),
       "[ENVIRONMENT]\r\nUSER=joe\r\n", "[ENVIRONMENT]\r\nUSER=ann\r\n", "[ENVIRONMENT]\r\nuser=bob\r\n",
       "items=\"ann", ""},
  };
}

class FileChangedTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    if (HasFatalFailure()) return;
    SetEnv("NIVEX", "c:\\etc\\tessel.cfg");
    WriteEtc("hosts", "127.0.0.1\tlocalhost\r\n");
  }

  int Run(const std::string& script) {
    return RunConsole<AllPages>(
        script,
        [](AllPages& pages) { return PageHandlers{&pages.hosts, &pages.environment, &pages.dns, &pages.ip}; },
        /*interfaceUp=*/true);
  }

  fs::path PathOf(const PageCase& c) const { return DriveC() / c.where / c.file; }
  std::string Question(const PageCase& c) const {
    return std::string("text=\"") + c.file + " was changed by another program since it was read. Save over it?\"";
  }
  // The transcript from the first line holding text on.
  std::string TranscriptFrom(const std::string& text) const {
    const std::string all = Transcript();
    const std::size_t at = all.find(text);
    return at == std::string::npos ? std::string() : all.substr(at);
  }
};

TEST_F(FileChangedTest, UnchangedFileIsSavedWithoutAQuestion) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    Put(PathOf(c), c.before);
    EXPECT_EQ(Run(c.script + Click(IDC_SAVE) + c.afterSave + Click(ui::kIdCancel)), 1);
    EXPECT_FALSE(TranscriptHas("changed by another program")) << Transcript();
    EXPECT_EQ(Get(PathOf(c)), c.ours);
  }
}

TEST_F(FileChangedTest, NoKeepsTheOtherProgramsFileAndShowsIt) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    Put(PathOf(c), c.before);
    AtTranscriptLine(kSave, [&] { Put(PathOf(c), c.theirs); });
    EXPECT_EQ(Run(c.script + Click(IDC_SAVE) + "answer no\ndump\n" + Click(ui::kIdCancel)), 1);
    const std::string box = TranscriptFrom("box ");
    EXPECT_NE(box.find("caption=\"Orvalis\" icon=exclamation buttons=yesno default=2 " + Question(c) + " -> no"),
              std::string::npos)
        << Transcript();
    EXPECT_EQ(Get(PathOf(c)), c.theirs);
    EXPECT_NE(TranscriptFrom("> dump").find(c.shown), std::string::npos) << Transcript();
  }
}

TEST_F(FileChangedTest, YesWritesThePagesOwn) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    Put(PathOf(c), c.before);
    AtTranscriptLine(kSave, [&] { Put(PathOf(c), c.theirs); });
    // A second save after the first asks nothing: the file is the page's own.
    EXPECT_EQ(Run(c.script + Click(IDC_SAVE) + "answer yes\n" + c.afterSave + Click(IDC_SAVE) + c.afterSave +
                  Click(ui::kIdCancel)),
              1);
    EXPECT_TRUE(TranscriptHas(Question(c) + " -> yes")) << Transcript();
    EXPECT_EQ(Get(PathOf(c)), c.ours);
    const std::string afterYes = TranscriptFrom(" -> yes");
    EXPECT_EQ(afterYes.find("changed by another program", 1), std::string::npos) << Transcript();
  }
}

// A file the other program removes is a change too; one it puts where the
// page found none as well.
TEST_F(FileChangedTest, RemovedOrNewFileIsAChange) {
  const PageCase c = Cases()[1];  // resolv.con
  Put(PathOf(c), c.before);
  AtTranscriptLine(kSave, [&] { fs::remove(PathOf(c)); });
  EXPECT_EQ(Run(c.script + Click(IDC_SAVE) + "answer yes\n" + Click(ui::kIdCancel)), 1);
  EXPECT_TRUE(TranscriptHas(Question(c) + " -> yes")) << Transcript();
  EXPECT_EQ(Get(PathOf(c)), c.ours);

  // tessel.cfg read by the environment page from another file, and made
  // by another program before the save.
  SetEnv("NIVEX", "c:\\etc\\vxd.cfg");
  WriteEtc("vxd.cfg", "[ENVIRONMENT]\r\nUSER=joe\r\n");
  fs::remove(EtcDir() / "tessel.cfg");
  AtTranscriptLine(kSave, [&] { WriteEtc("tessel.cfg", "[ENVIRONMENT]\r\nUSER=ann\r\n"); });
  EXPECT_EQ(Run(Category(1) + Click(IDC_SAVE) + "answer no\n" + Click(ui::kIdCancel)), 1);
  EXPECT_TRUE(TranscriptHas(Question(Cases()[3]) + " -> no")) << Transcript();
  EXPECT_EQ(ReadEtc("tessel.cfg"), "[ENVIRONMENT]\r\nUSER=ann\r\n");
}

// Each page's Save whose new file is in place but whose last sync failed:
// the page says the file was written but may not be safe on disk yet, goes
// on as after a save (system.ini's restart question), and a second Save
// finds the file its own.
TEST_F(FileChangedTest, ASaveWhoseLastSyncFailedIsToldAsWritten) {
  using platform::testing::FaultInjector;
  using platform::testing::FileCall;
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    const std::string script = c.script + Click(IDC_SAVE) + "answer ok\n" + c.afterSave + Click(IDC_SAVE) +
                               c.afterSave + Click(ui::kIdCancel);
    Put(PathOf(c), c.before);
    int syncs = 0;
    {
      FaultInjector counter;
      AtTranscriptLine(kSave, [&] { syncs = counter.Count(FileCall::kFsync); });
      Run(c.script + Click(IDC_SAVE) + c.afterSave + Click(ui::kIdCancel));
      syncs = counter.Count(FileCall::kFsync) - syncs;
    }
    ASSERT_GT(syncs, 0);
    Put(PathOf(c), c.before);
    {
      FaultInjector faults;
      // The first Save's last sync fails.
      AtTranscriptLine(kSave, [&] { faults.Fail(FileCall::kFsync, faults.Count(FileCall::kFsync) + syncs, EIO); });
      EXPECT_EQ(Run(script), 1) << Transcript();
      EXPECT_TRUE(faults.Failed());
    }
    EXPECT_TRUE(TranscriptHas(std::string("text=\"") + c.file + " was written, but it may not be safe on disk yet.\""))
        << Transcript();
    EXPECT_FALSE(TranscriptHas("changed by another program")) << Transcript();
    EXPECT_EQ(Get(PathOf(c)), c.ours);
  }
}

// Each page's Save with each of its file calls failing in turn, with the
// errors a user meets (a full disk, no right, a read-only file system, EIO):
// the file is the old one or the page's whole new one, and a Save that left
// it old shows a box saying so, never the question that follows a save.
TEST_F(FileChangedTest, UnderEveryFaultASaveLeavesOldOrNewAndAFailureIsTold) {
  using platform::testing::FaultInjector;
  using platform::testing::FaultRun;
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    const std::string script = c.script + Click(IDC_SAVE) + c.afterSave + Click(ui::kIdCancel);
    platform::testing::FaultSweep sweep;
    sweep.prepare = [&] { Put(PathOf(c), c.before); };
    sweep.run = [&] {
      Run(script);
      return true;  // what the page says is in the transcript's boxes
    };
    sweep.check = [&](const FaultRun& run) {
      const std::string now = Get(PathOf(c));
      EXPECT_TRUE(now == c.before || now == c.ours) << now;
      const std::string saved = TranscriptFrom(kSave);
      // A box the script has no answer for (or the wrong one) ends the run; it was shown.
      std::size_t box = saved.find("\nbox ");
      if (box == std::string::npos) box = saved.find("script error: a message box waits");
      if (box == std::string::npos) box = saved.find("script error: the message box has");
      if (run.failed && now == c.before) {
        EXPECT_NE(box, std::string::npos) << saved;
        if (box != std::string::npos) {
          EXPECT_EQ(saved.find("next time you start Windows", box), std::string::npos) << saved;
        }
      }
    };
    sweep.errors = platform::testing::UsualErrors;
    // The calls of the save and after it: those before it load the pages.
    platform::testing::CallCounts atSave{};
    platform::testing::CallCounts end{};
    sweep.prepare();
    {
      FaultInjector counter;
      AtTranscriptLine(kSave, [&] { atSave = counter.Counts(); });
      sweep.run();
      end = counter.Counts();
    }
    ASSERT_EQ(Get(PathOf(c)), c.ours);
    platform::testing::RunFaults(sweep, platform::testing::EachCallFailing(sweep, end, atSave));
  }
}

}  // namespace
}  // namespace stackconf
