// Reading the VxD configuration file's settings and saving them into the
// ENVIRONMENT section of tessel.cfg.
#include "stackconf/pages/environment_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/profile.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/fault_sweep.h"
#include "tests/platform/scratch_prefix.h"

namespace stackconf {
namespace {

using Settings = std::vector<EnvironmentSetting>;

// The returned probe captures the set by value, so it stays valid after the caller's braced list
// is gone. Matching is exact in case: with {"PATH"} it answers yes to "PATH" and no to "Path",
// which lets a test tell which spelling was looked up.
EnvironmentProbe SetInEnvironment(std::set<std::string> names) {
  return [names](const std::string& name) { return names.count(name) > 0; };
}

// The brackets and the bar make spaces visible in a failed comparison: name "user" with value "joe
// " gives "[user|joe ]". No settings give an empty string.
std::string Describe(const Settings& settings) {
  std::string out;
  for (const EnvironmentSetting& s : settings) out += "[" + s.name + "|" + s.value + "]";
  return out;
}

TEST(VxdConfigLinesTest, LineEndsAndTabsBecomeOneSpace) {
  // A "\r\n" pair counts as one line end and leaves one space on its line, so "TZ=EST\t5\r\n"
  // becomes "TZ=EST 5 " with two spaces: one from the tab, one from the line end.
  EXPECT_EQ(SplitVxdConfigLines("[ENVIRONMENT]\r\nUSER=joe\r\nTZ=EST\t5\r\n"),
            (std::vector<std::string>{"[ENVIRONMENT] ", "USER=joe ", "TZ=EST 5 "}));
  // The closing space comes from the line end itself, so a last line without one, "B=2", gets
  // none.
  EXPECT_EQ(SplitVxdConfigLines("h\nA=1\nB=2"), (std::vector<std::string>{"h ", "A=1 ", "B=2"}));
  // A lone "\r" does not end a line. It turns into a space inside it, and "A=x\ry\n" stays one
  // row.
  EXPECT_EQ(SplitVxdConfigLines("h\nA=x\ry\n"), (std::vector<std::string>{"h ", "A=x y "}));
  EXPECT_TRUE(SplitVxdConfigLines("").empty());
}

struct ReadCase {
  const char* name;
  const char* bytes;
  std::set<std::string> environment;
  const char* expected;  // Describe() of the settings
  // False when reading stopped at a line that is no setting; the settings before that line are
  // still expected in the result.
  bool wellFormed;
};

class VxdConfigReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(VxdConfigReadTest, Settings) {
  const ReadCase& c = GetParam();
  VxdConfigSettings read = ParseVxdConfig(c.bytes, SetInEnvironment(c.environment));
  EXPECT_EQ(Describe(read.settings), c.expected);
  EXPECT_EQ(read.wellFormed, c.wellFormed);
}

// ReadCase holds bare pointers, so the long texts are namespace-scope strings that outlive the
// cases. A temporary built inside the Values list would leave c_str() dangling.
const std::string kLongValue(300, 'v');
const std::string kLongLine = "[ENVIRONMENT]\r\nPATH=" + kLongValue + "\r\n";
// The space after the 300 letters is the one the line end turns into.
const std::string kLongExpected = "[path|" + kLongValue + " ]";

// In SpacesAroundEqualsStay the name is everything before the first '=', so it is looked up as
// "USER " with its space. The probe knows only "USER", and the row gets no marker.
INSTANTIATE_TEST_SUITE_P(
    Files, VxdConfigReadTest,
    ::testing::Values(
        ReadCase{"MarkerForDosEnvironment", "[ENVIRONMENT]\r\nUSER=joe\r\nTZ=EST5EDT\r\n",
                 {"TZ"}, "[user|joe ][tz***|EST5EDT ]", true},
        ReadCase{"FirstLineDiscarded", "USER=joe\r\nTZ=EST5EDT\r\n", {}, "[tz|EST5EDT ]", true},
        ReadCase{"LastLineWithoutLineEnd", "[ENVIRONMENT]\r\nUSER=joe", {}, "[user|joe]", true},
        ReadCase{"LookupIsUpperCase", "[ENVIRONMENT]\r\nHostName=pc1\r\n", {"HOSTNAME"},
                 "[hostname***|pc1 ]", true},
        ReadCase{"SpacesAroundEqualsStay", "[ENVIRONMENT]\r\nUSER = joe\r\n", {"USER"},
                 "[user | joe ]", true},
        ReadCase{"FurtherEqualsInValue", "[ENVIRONMENT]\r\nOPTS=a=b=c\r\n", {}, "[opts|a=b=c ]",
                 true},
        ReadCase{"EmptyValue", "[ENVIRONMENT]\r\nX=\r\n", {}, "[x| ]", true},
        ReadCase{"BlankLineStopsReading", "[ENVIRONMENT]\r\nUSER=joe\r\n\r\nTZ=EST5EDT\r\n", {},
                 "[user|joe ]", false},
        ReadCase{"CommentLineStopsReading", "[ENVIRONMENT]\r\n; note\r\nUSER=joe\r\n", {}, "",
                 false},
        ReadCase{"HeaderOnly", "[ENVIRONMENT]\r\n", {}, "", true},
        // A long line is read whole, not in pieces.
        ReadCase{"LongLineWhole", kLongLine.c_str(), {}, kLongExpected.c_str(), true}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST(VxdConfigNamesTest, MarkerIsDecidedOnTheUpperCaseName) {
  EXPECT_EQ(ListedName("Path", SetInEnvironment({"PATH"})), "path***");
  // The lookup asks for "PATH", which a set holding only "path" does not contain, so no marker is
  // added.
  EXPECT_EQ(ListedName("path", SetInEnvironment({"path"})), "path");
  EXPECT_EQ(NameWithoutMarker("tz***"), "tz");
  // The name is cut at the first marker, not the last: the result is "a", not "a***b".
  EXPECT_EQ(NameWithoutMarker("a***b***"), "a");
  EXPECT_EQ(NameWithoutMarker("user"), "user");
}

TEST(VxdConfigNamesTest, UnsavableSettingsAreFound) {
  EXPECT_EQ(FirstUnsavableSetting({{"user", "joe "}, {"tz***", "EST "}}), std::nullopt);
  // The result is the index of the first bad row, counted from 0; here the second row has an empty
  // name.
  EXPECT_EQ(FirstUnsavableSetting({{"user", "joe"}, {"", "x"}}), 1u);
  // The marker is taken off before the name is judged, and nothing is left of this one.
  EXPECT_EQ(FirstUnsavableSetting({{"***", "x"}}), 0u);
  EXPECT_EQ(FirstUnsavableSetting({{"  ", "x"}}), 0u);
  // In a "name=value" line the first '=' ends the name, so "a=b" could not be read back as one
  // name. In the next two checks a leading ';' would make the row a comment and a leading '[' a
  // section header.
  EXPECT_EQ(FirstUnsavableSetting({{"a=b", "x"}}), 0u);
  EXPECT_EQ(FirstUnsavableSetting({{";x", "x"}}), 0u);
  EXPECT_EQ(FirstUnsavableSetting({{"[x", "x"}}), 0u);
  EXPECT_EQ(FirstUnsavableSetting({{"x", "a\nb"}}), 0u);
}

// The scratch prefix, whose drive c: root is the current directory.
class TesselSaveTest : public platform::testing::ScratchPrefix {
 protected:
  void WriteTessel(const std::string& bytes) { Put(DriveC() / "tessel.cfg", bytes); }
  std::string ReadTessel() { return Get(DriveC() / "tessel.cfg"); }
};

TEST_F(TesselSaveTest, ReplacesTheSectionAndKeepsOthers) {
  WriteTessel("[Stack]\r\nmtu=576\r\n[ENVIRONMENT]\r\nold=gone\r\n");
  // The two marked or padded values and the repeated name go in together: "tz***" has to be stored
  // as "tz", and "user" appears twice with different values.
  ASSERT_TRUE(SaveEnvironmentSection({{"user", "joe "}, {"tz***", "EST5EDT "}, {"user", "ann"}}));
  std::string bytes = ReadTessel();
  EXPECT_EQ(bytes.find("old="), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("***"), std::string::npos) << bytes;
  EXPECT_EQ(platform::GetProfileString("Stack", "mtu", "", ".\\tessel.cfg"), "576");
  // Two rows of one name: the later value stays.
  EXPECT_EQ(platform::GetProfileString("ENVIRONMENT", "user", "", ".\\tessel.cfg"), "ann");
  EXPECT_EQ(platform::GetProfileString("ENVIRONMENT", "tz", "", ".\\tessel.cfg"), "EST5EDT");
}

// What the check lets through is what the save can write, so a save never
// removes the section and then fails on a row.
TEST_F(TesselSaveTest, CheckAndSaveAgreeOnEveryRow) {
  const EnvironmentSetting rows[] = {
      {"user", "joe"},   {" user ", "x"}, {"\fuser", "x"}, {"\v", "x"},     {"\t;x", "x"},
      {"\t[x", "x"},     {"a=b", "x"},    {"tz***", "x"},   {"***", "x"},    {"x", "a\rb"},
      {"x\ny", "v"},     {"x", " v "},    {"\xE9t\xE9", "\xE9"}};
  for (const EnvironmentSetting& row : rows) {
    SCOPED_TRACE(row.name);
    WriteTessel("[ENVIRONMENT]\r\nold=kept\r\n");
    const bool passes = !FirstUnsavableSetting({row}).has_value();
    // The good row stands in front on purpose. A save that wrote row by row would already have
    // changed the file on reaching the bad one, and the comparison of the bytes below would show
    // it.
    EXPECT_EQ(SaveEnvironmentSection({{"first", "1"}, row}), passes);
    // A refused row leaves the section as it was: no row of it is lost.
    if (!passes) {
      EXPECT_EQ(ReadTessel(), "[ENVIRONMENT]\r\nold=kept\r\n");
    }
  }
}

// The save is one replace of the file: whichever call fails, the file holds
// the old section or the whole new one, and a failure is reported.
TEST_F(TesselSaveTest, AFailedSaveLeavesTheOldSectionWhole) {
  const std::string old = "[Stack]\r\nmtu=576\r\n\r\n[ENVIRONMENT]\r\nold=1\r\nolder=2\r\n";
  std::vector<EnvironmentSetting> rows;
  for (int i = 0; i < 60; ++i) rows.push_back({"name" + std::to_string(i), "value " + std::to_string(i)});
  // Empty until the faultless run below has filled it. The check captures it by reference, so it
  // has to be set before RunFaults starts.
  std::string saved;
  platform::testing::FaultSweep sweep;
  sweep.prepare = [&] { WriteTessel(old); };
  sweep.run = [&] { return SaveEnvironmentSection(rows); };
  sweep.check = [&](const platform::testing::FaultRun& run) {
    const std::string now = ReadTessel();
    EXPECT_TRUE(now == old || now == saved);
    // A reported success must mean the new text. A reported failure may leave either text, since a
    // call can still fail after the new file is in place.
    if (run.ok) {
      EXPECT_EQ(now, saved);
    }
  };
  sweep.errors = platform::testing::UsualErrors;
  bool ok = false;
  const platform::testing::CallCounts counts = platform::testing::CountCalls(sweep, &ok);
  ASSERT_TRUE(ok);
  saved = ReadTessel();
  platform::testing::RunFaults(sweep, platform::testing::EachCallFailing(sweep, counts));
}

TEST_F(TesselSaveTest, CreatesTheFileWhenMissing) {
  ASSERT_TRUE(SaveEnvironmentSection({{"user", "joe"}}));
  EXPECT_EQ(platform::GetProfileString("ENVIRONMENT", "user", "", ".\\tessel.cfg"), "joe");
}

}  // namespace
}  // namespace stackconf
