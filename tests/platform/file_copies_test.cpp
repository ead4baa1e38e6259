/*
 * Tests the two ways of keeping an old file before it changes: a copy under the first free number,
 * and a single kept copy made when the file is replaced. Each test lays out files on the scratch
 * drive c:, makes the call with DOS paths, and then reads the host files directly, so that
 * contents, modes and leftovers are checked apart from the returned value. Refused calls must
 * leave the folder as it was.
 */
#include "platform/file_copies.h"

#include "platform/private_files.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

using FileCopiesTest = ScratchPrefix;

struct BackupCase {
  const char* name;
  std::vector<std::string> taken;  // backup names already in drive c:
  std::string expected;
};

class NumberedBackupTest : public ScratchPrefix, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(NumberedBackupTest, TakesTheFirstFreeNumber) {
  Put(DriveC() / "autoexec.bat", "win\r\n");
  for (const std::string& name : GetParam().taken) Put(DriveC() / name, "older");
  EXPECT_EQ(CopyToNumberedBackup("c:\\autoexec.bat", "c:\\autoexec.###"), GetParam().expected);
  // Cuts off "c:\", three characters, to get the name below the drive folder: "c:\autoexec.001"
  // becomes "autoexec.001".
  const std::string made = GetParam().expected.substr(3);
  EXPECT_EQ(Get(DriveC() / made), "win\r\n");
  for (const std::string& name : GetParam().taken) EXPECT_EQ(Get(DriveC() / name), "older");
}

// Fills every number that three digits can hold. Padding turns 7 into "007", and since n stays
// below 1000 the subtraction cannot wrap.
std::vector<std::string> AllThreeDigitNames() {
  std::vector<std::string> names;
  for (int n = 0; n < 1000; ++n) {
    std::string digits = std::to_string(n);
    names.push_back("autoexec." + std::string(3 - digits.size(), '0') + digits);
  }
  return names;
}

// The ### slot sets a least width, not a limit: with 000 to 999 taken, the next name is
// autoexec.1000. A gap is used before higher numbers, so the highest number need not be the newest
// backup.
INSTANTIATE_TEST_SUITE_P(
    Names, NumberedBackupTest,
    ::testing::Values(BackupCase{"First", {}, "c:\\autoexec.000"},
                      BackupCase{"Second", {"autoexec.000"}, "c:\\autoexec.001"},
                      BackupCase{"GapIsFilled", {"autoexec.000", "autoexec.002"}, "c:\\autoexec.001"},
                      BackupCase{"NameInCapitalsIsTaken", {"AUTOEXEC.000"}, "c:\\autoexec.001"},
                      BackupCase{"FourDigitsAfter999", AllThreeDigitNames(), "c:\\autoexec.1000"}),
    CaseName());

// A missing source still counts as success and yields an empty backup, and the source itself is
// not created.
TEST_F(FileCopiesTest, BackupOfAMissingFileIsEmpty) {
  EXPECT_EQ(CopyToNumberedBackup("c:\\autoexec.bat", "c:\\autoexec.###"), "c:\\autoexec.000");
  EXPECT_EQ(Get(DriveC() / "autoexec.000"), "");
  EXPECT_FALSE(fs::exists(DriveC() / "autoexec.bat"));
}

TEST_F(FileCopiesTest, BackupRefusals) {
  Put(DriveC() / "autoexec.bat", "win\r\n");
  EXPECT_FALSE(CopyToNumberedBackup("c:\\autoexec.bat", "c:\\autoexec.bak"));  // no number slot
  EXPECT_FALSE(CopyToNumberedBackup("c:\\windows", "c:\\windows.###"));      // not a file
  EXPECT_FALSE(CopyToNumberedBackup("c:\\autoexec.bat", "c:\\nodir\\autoexec.###"));
  EXPECT_EQ(Names(DriveC()), (std::vector<std::string>{"autoexec.bat", "windows"}));
}

TEST_F(FileCopiesTest, CopiesKeepTheModeAndPrivateFilesStayPrivate) {
  Put(DriveC() / "etc" / "resolv.con", "domain old\n");
  // A mode unlike the usual default for new files, so a copy that ignored its source's mode would
  // show.
  fs::permissions(DriveC() / "etc" / "resolv.con", static_cast<fs::perms>(0640));
  ASSERT_TRUE(CopyToNumberedBackup("c:\\etc\\resolv.con", "c:\\etc\\resolv.###"));
  ASSERT_TRUE(ReplaceFileKeepingOld("c:\\etc\\resolv.con", "c:\\etc\\resolv.old", "domain new\n"));
  EXPECT_EQ(Mode(DriveC() / "etc" / "resolv.000"), Kept(0640u));
  EXPECT_EQ(Mode(DriveC() / "etc" / "resolv.old"), Kept(0640u));

  Put(DriveC() / "windows" / "orvmain.ini", "Password=x\r\n");
  // The file is opened to all readers before it is marked, so a backup with 0600 can only be the
  // effect of the mark.
  fs::permissions(DriveC() / "windows" / "orvmain.ini", static_cast<fs::perms>(0644));
  ASSERT_TRUE(MarkFilePrivate("c:\\windows\\orvmain.ini"));
  ASSERT_TRUE(CopyToNumberedBackup("c:\\windows\\orvmain.ini", "c:\\windows\\orvmain.###"));
  EXPECT_EQ(Mode(DriveC() / "windows" / "orvmain.000"), Kept(0600u));
}

struct KeepCase {
  const char* name;
  std::optional<std::string> current;  // nullopt: no such file
  std::optional<std::string> kept;
  std::string keptAfter;               // "" with current nullopt: still none
};

class KeepOldTest : public ScratchPrefix, public ::testing::WithParamInterface<KeepCase> {};

// The kept copy is written only while none exists, so it holds the version from before the first
// replacement. With "domain first" already kept, replacing "domain old" leaves the kept file alone
// and "domain old" is gone.
TEST_P(KeepOldTest, CurrentFileIsKeptOnceAndReplaced) {
  const fs::path etc = DriveC() / "etc";
  fs::create_directories(etc);
  if (GetParam().current) Put(etc / "resolv.con", *GetParam().current);
  if (GetParam().kept) Put(etc / "resolv.old", *GetParam().kept);
  ASSERT_TRUE(ReplaceFileKeepingOld("c:\\etc\\resolv.con", "c:\\etc\\resolv.old", "domain new\n"));
  EXPECT_EQ(Get(etc / "resolv.con"), "domain new\n");
  // A kept file is expected if there was something to copy or one was there already; with neither,
  // no empty one may appear.
  EXPECT_EQ(fs::exists(etc / "resolv.old"), GetParam().current || GetParam().kept);
  if (fs::exists(etc / "resolv.old")) {
    EXPECT_EQ(Get(etc / "resolv.old"), GetParam().keptAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOldTest,
    ::testing::Values(KeepCase{"FirstRun", "domain old\n", std::nullopt, "domain old\n"},
                      KeepCase{"KeptVersionStays", "domain old\n", "domain first\n", "domain first\n"},
                      KeepCase{"NothingToKeep", std::nullopt, std::nullopt, ""},
                      KeepCase{"OnlyTheKeptOne", std::nullopt, "domain first\n", "domain first\n"}),
    CaseName());

TEST_F(FileCopiesTest, ReadOnlyFileIsNeitherKeptNorReplaced) {
  const fs::path etc = DriveC() / "etc";
  Put(etc / "resolv.con", "domain old\n");
  fs::permissions(etc / "resolv.con", static_cast<fs::perms>(0444));
  EXPECT_FALSE(ReplaceFileKeepingOld("c:\\etc\\resolv.con", "c:\\etc\\resolv.old", "domain new\n"));
  EXPECT_EQ(Get(etc / "resolv.con"), "domain old\n");
  // No resolv.old may remain after the refusal: later calls would take it for the first version
  // and not renew it.
  EXPECT_EQ(Names(etc), std::vector<std::string>{"resolv.con"});
}

}  // namespace
}  // namespace platform::testing
