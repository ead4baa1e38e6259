// A write of Finish to a file that is rewritten in place (it has a second
// hard link), which fails after its new bytes went in, and whose putting
// back of the old bytes fails too: the writer says the file may not be as
// it was, never that it was left as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "orvsetup/writers/mail_configuration.h"
#include "orvsetup/writers/name_resolution.h"
#include "orvsetup/writers/startup_block.h"
#include "orvsetup/writers/vcd_check.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/dos_paths.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using platform::testing::FaultRun;
using platform::testing::FileCall;
using platform::testing::PrintTo;  // cases print as their names
using testing::FakeFinishPort;
using testing::FinishPrefix;
namespace fs = std::filesystem;

struct UnrestoredCase {
  const char* name;
  const char* file;  // below the prefix
  std::function<void(FakeFinishPort&)> run;
  std::string_view maybeChanged;  // the warning when the old bytes could not be put back
  std::string_view leftAsItWas;   // the warning of a failure that left the file whole (empty: none says so)
};

const UnrestoredCase kCases[] = {
    {"SystemIni", "drive_c/windows/system.ini",
     [](FakeFinishPort& port) {
       port.answers = {true};
       CheckVcdLine(port);
     },
     kSettingsMayBeChangedMessage, kSettingsNotRewrittenMessage},
    {"HostsLine", "drive_c/orvalis/etc/hosts",
     [](FakeFinishPort& port) {
       AppendHostsLine("c:\\orvalis\\etc", "127.0.0.1", "pc20.example.net", "pc20", port);
     },
     kHostsMayBeChangedMessage, kHostsNotWrittenMessage},
    {"StartupFile", "drive_c/autoexec.bat",
     [](FakeFinishPort& port) {
       ValueReader values(port);
       WriteStartupBlock(values, port);
     },
     kStartupMayBeChangedMessage, kStartupNotWrittenMessage},
    {"Settings", "drive_c/windows/orvmain.ini",
     [](FakeFinishPort& port) {
       ValueReader values(port);
       SettingsWriter writer("orvmain.ini", values);
       writer.Set("Config", "Name", "a name much longer than the one there was before");
       writer.ReportFailure(port);
     },
     kSettingsMayBeChangedText, kSettingsNotWrittenMessage},
    {"UserList", "drive_c/orvalis/etc/cfg/users.sys",
     [](FakeFinishPort& port) {
       UpdateMailTree("c:\\orvalis\\etc", "jsmith", port);
       // Back to where the other cases start; under the planned fault it may
       // fail, and the check looks only at the list and the boxes.
       static_cast<void>(platform::ChangeDirectory("c:\\"));
     },
     kUserListMayBeChangedMessage, {}},  // its plain warning does not say the list was left as it was
};

class UnrestoredWriteTest : public FinishPrefix, public ::testing::WithParamInterface<UnrestoredCase> {};

TEST_P(UnrestoredWriteTest, AnOldFileThatCouldNotBePutBackIsSaidSo) {
  const UnrestoredCase& c = GetParam();
  std::string before;
  FakeFinishPort port;
  platform::testing::FaultSweep sweep;
  sweep.prepare = [&] {
    Renew();
    Put(Etc() / "cfg" / "users.sys", "guest\r\n");
    // A second link: the file is rewritten in place.
    fs::create_hard_link(At(c.file), DriveD() / "linked");
    before = Get(At(c.file));
    port = {};
  };
  sweep.run = [&] {
    c.run(port);
    return true;  // what the writer says is in the warnings
  };
  std::string written;
  int told = 0;
  sweep.check = [&](const FaultRun&) {
    // A file not as it was is never said to be; the old bytes a failed
    // rewrite could not put back are told as maybe not as they were.
    if (Get(At(c.file)) == before) return;
    const std::vector<std::string> warnings = port.Texts("warning");
    EXPECT_FALSE(warnings.empty());
    for (const std::string& text : warnings) {
      if (!c.leftAsItWas.empty()) {
        EXPECT_NE(text, c.leftAsItWas);
      }
      if (text == c.maybeChanged) ++told;
    }
  };
  platform::testing::CountCalls(sweep);
  written = Get(At(c.file));
  ASSERT_NE(written, before);
  // The rewrite's last steps fail after its new bytes went in; then each
  // call of putting the old ones back fails too.
  std::vector<platform::testing::Fault> firsts = platform::testing::EachCallOf(sweep, FileCall::kFtruncate, EIO);
  for (const auto& fault : platform::testing::EachCallOf(sweep, FileCall::kFsync, EIO)) firsts.push_back(fault);
  platform::testing::SweepSecondFaults(sweep, firsts);
  EXPECT_GT(told, 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, UnrestoredWriteTest, ::testing::ValuesIn(kCases), platform::testing::CaseName());

}  // namespace
}  // namespace orvsetup
