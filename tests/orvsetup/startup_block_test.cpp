// The startup file's block: where it goes, what it replaces, every other
// byte kept; the numbered backup; and a startup file that is old or new,
// never half, whatever fails.
#include "orvsetup/writers/startup_block.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FinishPrefix;
using testing::Tree;
namespace fs = std::filesystem;

// Tests the startup block at two levels. The pure function StartupFileWithBlock is compared byte
// for byte with table rows of text before and after. Then the writer runs on a scratch drive,
// where the backup, the messages and the file itself are checked, at the end with faults injected.
// The expected texts are built from one set of constants, which must agree with the answers the
// fixture stores.
struct BlockCase {
  const char* name;
  std::string before;
  std::string after;
};

// These values must match the fixture's profile, since the tests of the writer look for the block
// built from them.
const std::vector<SetLine> kValues = {{"USER", "jsmith"}, {"HOSTNAME", "pc20"}, {"TZ", "EST5EDT"}};
const std::string kSets = "set USER=jsmith\r\nset HOSTNAME=pc20\r\nset TZ=EST5EDT\r\n";
// The empty line at each end is part of the block. The first marker therefore starts 2 bytes in,
// an offset the rerun test relies on.
const std::string kBlock = "\r\nrem ---ORVALS---\r\n" + kSets + "rem ---ORVALS---\r\n\r\n";
// 128 characters come before the semicolon, and what follows looks like a stray set line. Code
// that read lines in short pieces could take that tail for a line of its own and drop it.
const std::string kLongPath = "PATH C:\\" + std::string(120, 'P') + ";set tz=x\r\n";

class StartupBlockTable : public ::testing::TestWithParam<BlockCase> {};

TEST_P(StartupBlockTable, RewritesByteForByte) {
  EXPECT_EQ(StartupFileWithBlock(GetParam().before, kValues), GetParam().after);
}

// The block goes before the first line that is just win, in either case; before a set nivex line
// only the set lines are written, without markers; with neither, the block is appended. A final
// win without a line end does not count as a trigger: it gets its line end and the block follows.
// Replacing an earlier block removes its markers and sets but not its two empty lines, so "a" is
// followed by two empty lines and then the new block. A set line that begins with spaces is not
// taken for a stray one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupBlockTable,
    ::testing::Values(
        BlockCase{"WindowsLineInCapitals", "@ECHO OFF\r\nWIN\r\n", "@ECHO OFF\r\n" + kBlock + "WIN\r\n"},
        BlockCase{"NivexLineFirst", "SET NIVEX=C:\\N.CFG\r\nwin\r\n",
                  kSets + "SET NIVEX=C:\\N.CFG\r\nwin\r\n"},
        BlockCase{"NeitherLine", "@ECHO OFF\r\n", "@ECHO OFF\r\n" + kBlock},
        BlockCase{"Empty", "", kBlock},
        BlockCase{"LastWinWithoutLineEndAppends", "echo\r\nwin", "echo\r\nwin\r\n" + kBlock},
        BlockCase{"EarlierBlockReplaced",
                  "a\r\n\r\nrem ---ORVALS---\r\nset USER=old\r\nset HOSTNAME=old\r\n"
                  "rem ---ORVALS---\r\n\r\nwin\r\n",
                  "a\r\n\r\n\r\n" + kBlock + "win\r\n"},
        BlockCase{"StraySetsDroppedOthersKeptLetterForLetter",
                  "Set Tz=GMT0\r\nPATH C:\\DOS\r\nset user=x\n  set TZ=kept\r\nwin\r\n",
                  "PATH C:\\DOS\r\n  set TZ=kept\r\n" + kBlock + "win\r\n"},
        // A long line is one line: nothing is put into it or cut from it.
        BlockCase{"LongLineKeptWhole", kLongPath + "win\r\n", kLongPath + kBlock + "win\r\n"},
        BlockCase{"LongLineEndingInWinIsNoWindowsLine",
                  std::string(79, 'x') + "win\r\n",
                  std::string(79, 'x') + "win\r\n" + kBlock},
        BlockCase{"OnlyTheFirstTriggerCounts", "win\r\nwin\r\n", kBlock + "win\r\nwin\r\n"}),
    platform::testing::CaseName());

TEST(StartupBlockValues, EmptyValuesGiveOnlyTheMarkersOrNothing) {
  const std::vector<SetLine> empty = {{"USER", ""}, {"HOSTNAME", ""}, {"TZ", ""}};
  EXPECT_EQ(StartupFileWithBlock("win\r\n", empty),
            "\r\nrem ---ORVALS---\r\nrem ---ORVALS---\r\n\r\nwin\r\n");
  // This trigger writes no markers, so with no values the text comes back unchanged.
  EXPECT_EQ(StartupFileWithBlock("set nivex=a\r\n", empty), "set nivex=a\r\n");
}

// A batch file reads a doubled percent sign as one and would expand %PATH%. Each sign is doubled
// on its own, even where two already stand together: %%pc becomes %%%%pc.
TEST(StartupBlockValues, APercentSignIsWrittenDoubledSoTheValueIsAsTyped) {
  const std::vector<SetLine> values = {{"USER", "100%"}, {"HOSTNAME", "%%pc"}, {"TZ", "%PATH%"}};
  const std::string sets = "set USER=100%%\r\nset HOSTNAME=%%%%pc\r\nset TZ=%%PATH%%\r\n";
  EXPECT_EQ(StartupFileWithBlock("win\r\n", values),
            "\r\nrem ---ORVALS---\r\n" + sets + "rem ---ORVALS---\r\n\r\nwin\r\n");
  EXPECT_EQ(StartupFileWithBlock("set nivex=a\r\n", values), sets + "set nivex=a\r\n");
}

class StartupBlockTest : public FinishPrefix {
 protected:
  // A new reader is made for each run, so a test can change the profile between runs.
  bool Write() {
    ValueReader values(port_);
    return WriteStartupBlock(values, port_);
  }
  FakeFinishPort port_;
};

TEST_F(StartupBlockTest, BacksUpThenRewritesAndNumbersEachRun) {
  const std::string original = Get(DriveC() / "autoexec.bat");
  EXPECT_TRUE(Write());
  EXPECT_EQ(Get(DriveC() / "autoexec.000"), original);
  const std::string first = Get(DriveC() / "autoexec.bat");
  EXPECT_NE(first.find(kBlock + "WIN\r\n"), std::string::npos);
  // The search is case-sensitive: it would find an old line in capitals, not the block's own
  // lower-case set line.
  EXPECT_EQ(first.find("SET TZ=EST5EDT"), std::string::npos);
  // The writer leaves the current directory at the root of the startup file's drive.
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");

  EXPECT_TRUE(Write());
  // The second backup holds the result of the first run, not the original, which stays in
  // autoexec.000.
  EXPECT_EQ(Get(DriveC() / "autoexec.001"), first);
  // A rerun replaces the block (its empty lines stay, one more pair).
  const std::string second = Get(DriveC() / "autoexec.bat");
  // The first marker in the file must be the one inside the new block, so no marker of the earlier
  // block is left before it. The next check does the same for the set lines: first and last match
  // are one.
  EXPECT_EQ(second.find("rem ---ORVALS---"), second.find(kBlock) + 2);
  EXPECT_EQ(second.rfind("set USER="), second.find("set USER="));
  EXPECT_TRUE(port_.boxes.empty());
}

TEST_F(StartupBlockTest, AMissingStartupFileGetsOnlyTheBlock) {
  fs::remove(DriveC() / "autoexec.bat");
  EXPECT_TRUE(Write());
  EXPECT_EQ(Get(DriveC() / "autoexec.000"), "");
  // The result equals the table's Empty row: a missing file is treated like one without text.
  EXPECT_EQ(Get(DriveC() / "autoexec.bat"), kBlock);
}

TEST_F(StartupBlockTest, APathWithoutAReachableDriveChangesNothing) {
  // One path names a drive that cannot be reached, the other has no drive letter; both are refused
  // with the same message.
  for (const char* path : {"q:\\autoexec.bat", "autoexec.bat"}) {
    PutWindowsFile("orvmain.ini", std::string("[Config]\r\nautoexec=") + path + "\r\nTZ=GMT0\r\n");
    // Taken after the profile is written, so that the test's own change does not count as a
    // difference.
    const Tree before = Snapshot();
    port_.boxes.clear();
    EXPECT_FALSE(Write());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(port_.boxes.size(), 1u);
    EXPECT_EQ(port_.boxes[0].text, "Unable to change to drive (%s)");
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{path});
  }
}

TEST_F(StartupBlockTest, AValueThatWouldRunACommandIsNotWritten) {
  // In a batch line > redirects output and | starts another command, even after set. Such a value
  // is dropped with one message each, in the order of the values, while the time zone is still
  // written and the run succeeds.
  PutWindowsFile("orvmain.ini", "[Config]\r\nUName=a>c:\\x.bat\r\nHName=pc|del\r\nTZ=GMT0\r\n");
  EXPECT_TRUE(Write());
  const std::string written = Get(DriveC() / "autoexec.bat");
  EXPECT_EQ(written.find("set USER"), std::string::npos);
  EXPECT_EQ(written.find("set HOSTNAME"), std::string::npos);
  EXPECT_NE(written.find("set TZ=GMT0\r\n"), std::string::npos);
  ASSERT_EQ(port_.boxes.size(), 2u);
  EXPECT_EQ(port_.boxes[0].text, kUnsafeSetValueMessage);
  EXPECT_EQ(port_.boxes[0].args, (std::vector<std::string>{"USER", "c:\\autoexec.bat"}));
  EXPECT_EQ(port_.boxes[1].args.at(0), "HOSTNAME");
}

TEST_F(StartupBlockTest, UnderEveryFaultTheStartupFileIsOldOrNewAndAFailureIsTold) {
  const std::string original = Get(DriveC() / "autoexec.bat");
  // A profile read that fails reads as a missing answer: any of the values
  // may be missing, the block is whole all the same.
  std::set<std::string> complete;
  // Each bit of the counter keeps one value: 5, binary 101, keeps USER and TZ and clears HOSTNAME.
  // The eight passes cover every mix of missing answers.
  for (unsigned given = 0; given < 8; ++given) {
    std::vector<SetLine> values = kValues;
    for (unsigned i = 0; i < 3; ++i)
      if ((given & (1u << i)) == 0) values[i].value.clear();
    complete.insert(StartupFileWithBlock(original, values));
  }
  // The messages are cleared inside the action, so each run of the sweep is judged by its own.
  SweepFaults([this] { port_.boxes.clear(); Write(); },
              [&](const Tree& before, const Tree& after, bool failed) {
                const std::string& file = after.at("drive_c/autoexec.bat");
                EXPECT_TRUE(file == before.at("drive_c/autoexec.bat") || complete.count(file) != 0)
                    << file;
                // Only the backup may be new, and only complete.
                for (const auto& [name, bytes] : after) {
                  // Files that were there before are skipped; any other new name, such as a
                  // leftover temporary file, fails, and so does a partly written backup.
                  if (before.count(name) != 0) continue;
                  EXPECT_EQ(name, "drive_c/autoexec.000");
                  EXPECT_EQ(bytes, before.at("drive_c/autoexec.bat"));
                }
                // A message is required only if the fault left the old file in place; a failure
                // with the new file already written may pass without one.
                if (failed && file == before.at("drive_c/autoexec.bat")) {
                  EXPECT_FALSE(port_.boxes.empty());
                }
                // Changed contents without a backup would mean that the old file is lost, so the
                // copy has to come first.
                if (file != before.at("drive_c/autoexec.bat")) {
                  EXPECT_EQ(after.count("drive_c/autoexec.000"), 1u);
                }
              });
}

}  // namespace
}  // namespace orvsetup
