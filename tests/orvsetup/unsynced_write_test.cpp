// A write of Finish whose new file is in place but whose last sync (the
// folder's, which makes the rename last) failed: the writer says the file
// was written but may not be safe on disk yet, never that it was left as it
// was.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "orvsetup/writers/name_resolution.h"
#include "orvsetup/writers/startup_block.h"
#include "orvsetup/writers/vcd_check.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using platform::testing::FaultInjector;
using platform::testing::FileCall;
using platform::testing::PrintTo;  // cases print as their names
using testing::FakeFinishPort;
using testing::FinishPrefix;

struct UnsyncedCase {
  const char* name;
  const char* file;  // below the prefix
  std::function<void(FakeFinishPort&)> run;
  std::string_view said;
};

const UnsyncedCase kCases[] = {
    {"SystemIni", "drive_c/windows/system.ini",
     [](FakeFinishPort& port) {
       port.answers = {true};
       EXPECT_EQ(CheckVcdLine(port), VcdCheck::kDone);  // the lines are disabled: the run goes on
     },
     kSettingsNotSafeMessage},
    {"HostsLine", "drive_c/orvalis/etc/hosts",
     [](FakeFinishPort& port) {
       AppendHostsLine("c:\\orvalis\\etc", "127.0.0.1", "pc20.example.net", "pc20", port);
     },
     kHostsNotSafeMessage},
    {"StartupFile", "drive_c/autoexec.bat",
     [](FakeFinishPort& port) {
       ValueReader values(port);
       EXPECT_TRUE(WriteStartupBlock(values, port));
     },
     kStartupNotSafeMessage},
};

class UnsyncedWriteTest : public FinishPrefix, public ::testing::WithParamInterface<UnsyncedCase> {};

TEST_P(UnsyncedWriteTest, WrittenButNotYetSafeIsSaidSo) {
  const std::string original = Get(At(GetParam().file));
  int syncs = 0;
  {
    FakeFinishPort port;
    FaultInjector counter;
    GetParam().run(port);
    syncs = counter.Count(FileCall::kFsync);
    EXPECT_TRUE(port.Texts("warning").empty());
  }
  const std::string written = Get(At(GetParam().file));
  ASSERT_NE(written, original);

  Renew();
  PutSampleInstallation();
  FakeFinishPort port;
  {
    FaultInjector faults;
    faults.Fail(FileCall::kFsync, syncs, EIO);
    GetParam().run(port);
    EXPECT_TRUE(faults.Failed());
  }
  EXPECT_EQ(Get(At(GetParam().file)), written);
  EXPECT_EQ(port.Texts("warning"), std::vector<std::string>{std::string(GetParam().said)});
}

INSTANTIATE_TEST_SUITE_P(Writers, UnsyncedWriteTest, ::testing::ValuesIn(kCases), platform::testing::CaseName());

}  // namespace
}  // namespace orvsetup
