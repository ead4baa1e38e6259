#include "platform/profile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/private_files.h"
#include "platform/testing/fault_injection.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

using ProfileTest = ScratchPrefix;

const std::string kLongValue(300, 'v');

// One file for every read case: CR LF and LF lines, a last line without its
// end, comments, garbage, binary bytes, a repeated section, the empty section
// and a key with an empty name.
using namespace std::string_literals;

const std::string kReadFile =
    "before=no section\r\n"
    "key=val_no_section\r\n"
    "; comment=1\r\n"
    "[Config]\r\n"
    "Name =  John Smith  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Mixed=\"a'\r\n"
    "Empty=\r\n"
    "Blank=   \r\n"
    "Eq=a=b\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "#hash=1\r\n"
    "  ;semi=1\r\n"
    "garbage line without equals\r\n"
    "\x01\xfe\xff=binary\r\n"
    "Nul=a\0b\r\n"
    "Long="s + kLongValue + "\r\n"
    "  [ Spaced Section ]  trailing\n"
    "key=lf-line\n"
    "\n"
    "[Numbers]\r\n"
    "Num=42\r\n"
    "Neg=-5\r\n"
    "NegOne=-1\r\n"
    "NegHuge=-4294967297\r\n"
    "Plus=+5\r\n"
    "Lead=12abc\r\n"
    "Spaced=  7  \r\n"
    "Quoted=\"9\"\r\n"
    "Huge=4294967297\r\n"
    "Text=abc\r\n"
    "None=\r\n"
    "Fake=  [Config]\r\n"
    "Tail=numbers\r\n"
    "[Config]\r\n"
    "Later=from a second header\r\n"
    "Name=not the first\r\n"
    "[]\r\n"
    "key=val_e_section\r\n"
    "[Odd]\r\n"
    "=val_no_key\r\n"
    "cr=1\rnext=2\r\n"
    "[CrOnly]\rkey=cr\r\n"
    "\x1a[\x1a CtrlZ\x1a]\x1a\r\n"
    "\x1a key \x1a=\x1a value\x1a \r\n"
    "[Other]\r\n"
    "Name=other";

// Known platform differences: where Windows' own profile functions (seen
// under Wine) give another result than ours, a case holds that one too
// (windows), and the Windows build, which calls them, expects it. The
// comment beside a case says how the two differ.
template <typename T>
const T& Expected(const T& ours, const std::optional<T>& windows) {
#ifdef _WIN32
  if (windows) return *windows;
#endif
  (void)windows;
  return ours;
}

struct ReadCase {
  const char* name;
  std::string section;
  std::string key;
  std::size_t size;
  std::string expected;
  std::string def = "dflt";
  std::optional<std::string> windows = std::nullopt;
};

class ProfileReadTest : public ScratchPrefix, public ::testing::WithParamInterface<ReadCase> {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    Put(DriveC() / "windows" / "test.ini", kReadFile);
  }
};

TEST_P(ProfileReadTest, ReadsValue) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(GetProfileString(c.section, c.key, c.def, "test.ini", c.size), Expected(c.expected, c.windows));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"TrimmedBothSides", "Config", "Name", 128, "John Smith"},
        ReadCase{"CaseBlindNames", "CONFIG", "name", 128, "John Smith"},
        ReadCase{"BlanksAroundLookupNames", " config ", " name ", 128, "John Smith"},
        ReadCase{"QuotesRemoved", "Config", "Quoted", 128, "  padded  "},
        ReadCase{"SingleQuotes", "Config", "Single", 128, "x"},
        ReadCase{"UnmatchedQuoteKept", "Config", "Half", 128, "\"open"},
        ReadCase{"DifferentQuotesKept", "Config", "Mixed", 128, "\"a'"},
        ReadCase{"EmptyValueIsNotMissing", "Config", "Empty", 128, ""},
        ReadCase{"BlankValue", "Config", "Blank", 128, ""},
        ReadCase{"SplitAtFirstEquals", "Config", "Eq", 128, "a=b"},
        ReadCase{"FirstDuplicateWins", "Config", "DUP", 128, "first"},
        ReadCase{"HashIsNoComment", "Config", "#hash", 128, "1"},
        // Ours on purpose: a line starting with ';' is a comment, never a key.
        // Windows has no comments: the line is the key ";semi".
        ReadCase{"SemicolonComment", "Config", ";semi", 128, "dflt", "dflt", "1"},
        ReadCase{"GarbageIsNoKey", "Config", "garbage line without equals", 128, "dflt"},
        ReadCase{"BinaryName", "Config", "\x01\xfe\xff", 128, "binary"},
        // The result is a C string, as Windows documents it: a NUL ends it.
        ReadCase{"NulInValue", "Config", "Nul", 128, "a"},
        ReadCase{"LimitedToSizeMinusOne", "Config", "Long", 128, std::string(127, 'v')},
        ReadCase{"SmallBuffer", "Config", "Name", 5, "John"},
        ReadCase{"BufferOfOne", "Config", "Name", 1, ""},
        ReadCase{"BufferOfNone", "Config", "Name", 0, ""},
        ReadCase{"DefaultLimitedToo", "Config", "Missing", 3, "df"},
        ReadCase{"DefaultLosesTrailingSpaces", "Config", "Missing", 128, "default", "default  "},
        ReadCase{"SpacedHeaderLfLines", "spaced section", "KEY", 128, "lf-line"},
        // Only the first section of a name is read, as it is the one written.
        ReadCase{"RepeatedSectionIsNotSearched", "Config", "Later", 128, "dflt"},
        ReadCase{"LastLineWithoutEnd", "Other", "Name", 128, "other"},
        ReadCase{"BracketInValueIsNoHeader", "Config", "Tail", 128, "dflt"},
        ReadCase{"KeyAfterBracketValue", "Numbers", "Tail", 128, "numbers"},
        ReadCase{"KeyBeforeAnySection", "Config", "before", 128, "dflt"},
        ReadCase{"MissingKey", "Config", "Nobody", 128, "dflt"},
        ReadCase{"MissingSection", "Nowhere", "Name", 128, "dflt"},
        ReadCase{"EmptyKey", "Config", "", 128, "dflt"},
        ReadCase{"EmptyKeyName", "Odd", "", 128, "val_no_key"},
        // Ours: the empty section is the one a "[]" header opens. Windows
        // counts the lines before the first header as a section named "".
        ReadCase{"EmptySection", "", "key", 128, "val_e_section", "dflt", "val_no_section"},
        ReadCase{"BlankSectionName", " ", "KEY", 128, "val_e_section", "dflt", "val_no_section"},
        ReadCase{"KeyBeforeAnySectionIsNotInEmptySection", "", "before", 128, "dflt", "dflt", "no section"},
        // Ours on purpose: lines split at LF only, so a CR alone is part of
        // the line (a CR-only file reads nothing, as on Windows 3.1 and 95).
        // Windows NT (and Wine) end a line at a CR too.
        ReadCase{"CrIsNoLineEnd", "Odd", "next", 128, "dflt", "dflt", "2"},
        ReadCase{"CrStaysInValue", "Odd", "cr", 128, "1\rnext=2", "dflt", "1"},
        ReadCase{"CrOnlyLinesAreOneHeader", "CrOnly", "key", 128, "dflt", "dflt", "cr"},
        // Ctrl-Z, the DOS end-of-file mark, is a blank around names and
        // values, as Windows reads them.
        ReadCase{"CtrlZIsBlankAroundNames", "ctrlz", "KEY", 128, "value"},
        ReadCase{"CtrlZAroundLookupNames", "\x1a ctrlz\x1a", "\x1akey\x1a", 128, "value"}),
    CaseName());

// A UTF-8 byte-order mark before the first header is no part of it, as
// Windows reads the file; a mark anywhere else is text.
TEST_F(ProfileTest, ByteOrderMarkBeforeTheFirstHeader) {
  const std::string mark = "\xef\xbb\xbf";
  struct {
    std::string bytes;
    std::string section;
    std::string key;
    std::string expected;
  } const cases[] = {
      {mark + "[Config]\r\nStack=halvern\r\n", "config", "stack", "halvern"},
      {mark + "  [Config]\nStack=halvern", "Config", "Stack", "halvern"},
      {mark + "[a]\r\nx=1\r\n[Config]\r\nStack=halvern\r\n", "Config", "Stack", "halvern"},
      {mark + "Stack=none\r\n[Config]\r\nStack=halvern\r\n", "Config", "Stack", "halvern"},
      {"[a]\r\n" + mark + "[Config]\r\nStack=halvern\r\n", "Config", "Stack", "dflt"},
      {mark + mark + "[Config]\r\nStack=halvern\r\n", "Config", "Stack", "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Put(DriveC() / "windows" / "bom.ini", c.bytes);
    EXPECT_EQ(GetProfileString(c.section, c.key, "dflt", "bom.ini"), c.expected);
  }
}

TEST_F(ProfileTest, MissingFileOrDriveGivesDefault) {
  EXPECT_EQ(GetProfileString("a", "b", "default", "none.ini"), "default");
  EXPECT_EQ(GetProfileString("a", "b", "default", "q:\\x.ini"), "default");
  EXPECT_EQ(GetProfileInt("a", "b", 7, "none.ini"), 7u);
}

TEST_F(ProfileTest, HugeAndBrokenFilesNeverCrash) {
  std::string bytes = "[s]\r\n" + std::string(1 << 20, '\0') + "\n" + std::string(1 << 20, '=') +
                      "\r\n[[[\r\n]]]=\r\nk=found";
  Put(DriveC() / "windows" / "big.ini", bytes);
  EXPECT_EQ(GetProfileString("s", "k", "", "big.ini"), "found");
  EXPECT_EQ(GetProfileString("[[", "k", "dflt", "big.ini"), "dflt");
  ASSERT_TRUE(WriteProfileString("s", "k", "again", "big.ini"));
#ifdef _WIN32
  // Windows rewrites the file from what it read: the NUL line comes back
  // empty, the line of '=' (a key without a name) is dropped.
  EXPECT_EQ(Get(DriveC() / "windows" / "big.ini"), "[s]\r\n\r\n[[[\r\n]]]=\r\nk=again\r\n");
#else
  EXPECT_EQ(Get(DriveC() / "windows" / "big.ini"), bytes.substr(0, bytes.size() - 5) + "again");
#endif
}

struct IntCase {
  const char* key;
  int def;
  uint32_t expected;
  std::optional<uint32_t> windows = std::nullopt;
};

TEST_F(ProfileTest, ReadsIntegers) {
  Put(DriveC() / "windows" / "test.ini", kReadFile);
  const IntCase cases[] = {
      {"Num", 0, 42},
      {"Neg", 3, 4294967291u},  // '-' negates modulo 2^32
      {"NegOne", 0, 0xFFFFFFFFu},
      {"NegHuge", 0, 0xFFFFFFFFu},
      {"Plus", 3, 0, 5},  // '+' is no digit, as on Windows 95; Windows NT reads +5
      {"Lead", 0, 12},
      {"Spaced", 0, 7},
      {"Quoted", 0, 9},
      {"Huge", 0, 1},
      {"Text", 5, 0},
      // Ours on purpose: an empty value reads as 0, as the 16-bit functions
      // give it, not as the default. Windows NT gives the default.
      {"None", 5, 0, 5},
      {"Missing", 5, 5},
      {"Missing", -1, 0xFFFFFFFFu},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(GetProfileInt("numbers", c.key, c.def, "test.ini"), Expected(c.expected, c.windows)) << c.key;
  }
}

enum class Op { kWrite, kDeleteKey, kDeleteSection };

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file yet
  Op op;
  std::string section;
  std::string key;
  std::string value;
  std::optional<std::string> after;  // nullopt: still no file
  std::optional<std::string> windowsAfter = std::nullopt;  // a known difference
};

class ProfileWriteTest : public ScratchPrefix, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  const fs::path file = DriveC() / "windows" / "test.ini";
  if (c.before) Put(file, *c.before);
  bool ok = false;
  switch (c.op) {
    case Op::kWrite: ok = WriteProfileString(c.section, c.key, c.value, "test.ini"); break;
    case Op::kDeleteKey: ok = DeleteProfileKey(c.section, c.key, "test.ini"); break;
    case Op::kDeleteSection: ok = DeleteProfileSection(c.section, "test.ini"); break;
  }
  EXPECT_TRUE(ok);
  if (c.after) {
    EXPECT_EQ(Get(file), Expected(*c.after, c.windowsAfter));
  } else {
    EXPECT_FALSE(fs::exists(file));
  }
}

const std::string kTwoSections = "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n";
const std::string kMark = "\xef\xbb\xbf";  // UTF-8 byte-order mark

// The last string of a case, where there is one, is what Windows' own
// function leaves (seen under Wine): it writes the whole file back from what
// it read, every line with CR LF, no blank lines, "key=value" without blanks
// around '=', a header as "[name]" (what followed it on its line is lost),
// a value without its leading blanks, names without their leading blanks
// only; and a delete takes only the first copy of a key or section, so a
// read afterwards still finds the next one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", kTwoSections, Op::kWrite, "a", "x", "9",
                  "[a]\r\nx=9\r\ny=2\r\n\r\n[b]\r\nz=3\r\n",
                  "[a]\r\nx=9\r\ny=2\r\n[b]\r\nz=3\r\n"},
        WriteCase{"ReplaceKeepsTextUpToEquals", "[a]\r\n  X = old ; note \r\n", Op::kWrite, "A",
                  "x", "new", "[a]\r\n  X =new\r\n",
                  "[a]\r\nX=new\r\n"},
        // Ours on purpose: a file's own line ends stay as they are.
        WriteCase{"ReplaceKeepsLfEnd", "[a]\nx=1\nz=3\n", Op::kWrite, "a", "x", "2",
                  "[a]\nx=2\nz=3\n",
                  "[a]\r\nx=2\r\nz=3\r\n"},
        WriteCase{"ReplaceLastLineWithoutEnd", "[a]\r\nx=1", Op::kWrite, "a", "x", "22",
                  "[a]\r\nx=22",
                  "[a]\r\nx=22\r\n"},
        WriteCase{"ReplaceFirstDuplicate", "[a]\r\nx=1\r\nX=2\r\n", Op::kWrite, "a", "x", "9",
                  "[a]\r\nx=9\r\nX=2\r\n"},
        WriteCase{"ReplaceWithEmptyValue", "[a]\r\nx=1\r\n", Op::kWrite, "a", "x", "",
                  "[a]\r\nx=\r\n"},
        WriteCase{"ValueKeptAsGiven", "[a]\r\n", Op::kWrite, "a", "x", " \"q\" = ",
                  "[a]\r\nx= \"q\" = \r\n",
                  "[a]\r\nx=\"q\" = \r\n"},
        WriteCase{"NewKeyAfterLastNonBlankLine", kTwoSections, Op::kWrite, "a", "n", "v",
                  "[a]\r\nx=1\r\ny=2\r\nn=v\r\n\r\n[b]\r\nz=3\r\n",
                  "[a]\r\nx=1\r\ny=2\r\nn=v\r\n[b]\r\nz=3\r\n"},
        WriteCase{"NewKeyInLastSection", kTwoSections, Op::kWrite, "B", "n", "v",
                  kTwoSections + "n=v\r\n",
                  "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\nn=v\r\n"},
        // A new line takes the end of the file's first line.
        WriteCase{"NewKeyTakesLfInLfFile", "[a]\nx=1\n\n", Op::kWrite, "a", "n", "v",
                  "[a]\nx=1\nn=v\n\n",
                  "[a]\r\nx=1\r\nn=v\r\n"},
        WriteCase{"NewKeyTakesFirstLineEndInMixedFile", "[a]\r\nx=1\n\n", Op::kWrite, "a", "n", "v",
                  "[a]\r\nx=1\nn=v\r\n\n",
                  "[a]\r\nx=1\r\nn=v\r\n"},
        WriteCase{"NewKeyAfterCommentAndGarbage", "[a]\r\nx=1\r\n; end\r\n\x01garbage\r\n\r\n",
                  Op::kWrite, "a", "n", "v",
                  "[a]\r\nx=1\r\n; end\r\n\x01garbage\r\nn=v\r\n\r\n",
                  "[a]\r\nx=1\r\n; end\r\n\x01garbage\r\nn=v\r\n"},
        WriteCase{"NewKeyInEmptySection", "[a]\r\n[b]\r\n", Op::kWrite, "a", "n", "v",
                  "[a]\r\nn=v\r\n[b]\r\n"},
        WriteCase{"NewKeyAfterLastLineWithoutEnd", "[a]\r\nx=1", Op::kWrite, "a", "n", "v",
                  "[a]\r\nx=1\r\nn=v\r\n"},
        WriteCase{"NewKeyUnderSpacedHeader", "[ A ] ; c\r\nx=1\r\n", Op::kWrite, "a", "n", "v",
                  "[ A ] ; c\r\nx=1\r\nn=v\r\n",
                  "[A]\r\nx=1\r\nn=v\r\n"},
        WriteCase{"NewKeyInFirstOfRepeatedSection", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n",
                  Op::kWrite, "a", "n", "v", "[a]\r\nx=1\r\nn=v\r\n[b]\r\n[a]\r\ny=2\r\n"},
        // A key only in a later copy is not the one a read finds.
        WriteCase{"KeyInLaterCopyIsNotReplaced", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n",
                  Op::kWrite, "a", "y", "3", "[a]\r\nx=1\r\ny=3\r\n[b]\r\n[a]\r\ny=2\r\n"},
        WriteCase{"KeyBeforeAnySectionIsNotIt", "x=0\r\n[a]\r\n", Op::kWrite, "a", "x", "1",
                  "x=0\r\n[a]\r\nx=1\r\n"},
        // Ours on purpose: a blank line before a new section (the Windows 95
        // layout), and no second one after a blank line already there.
        WriteCase{"NewSectionAtEnd", "[a]\r\nx=1\r\n", Op::kWrite, "b", "n", "v",
                  "[a]\r\nx=1\r\n\r\n[b]\r\nn=v\r\n",
                  "[a]\r\nx=1\r\n[b]\r\nn=v\r\n"},
        WriteCase{"NewSectionAfterLastLineWithoutEnd", "[a]\nx=1", Op::kWrite, "b", "n", "v",
                  "[a]\nx=1\n\n[b]\nn=v\n",
                  "[a]\r\nx=1\r\n[b]\r\nn=v\r\n"},
        WriteCase{"NewSectionAfterBlankLine", "[a]\r\nx=1\r\n\r\n", Op::kWrite, "b", "n", "v",
                  "[a]\r\nx=1\r\n\r\n[b]\r\nn=v\r\n",
                  "[a]\r\nx=1\r\n[b]\r\nn=v\r\n"},
        WriteCase{"NewSectionInEmptyFile", "", Op::kWrite, "b", "n", "v", "[b]\r\nn=v\r\n"},
        WriteCase{"NewFile", std::nullopt, Op::kWrite, " b ", " n ", "v", "[b]\r\nn=v\r\n",
                  "[b ]\r\nn =v\r\n"},
        WriteCase{"DeleteKey", kTwoSections, Op::kDeleteKey, "A", "X", "",
                  "[a]\r\ny=2\r\n\r\n[b]\r\nz=3\r\n",
                  "[a]\r\ny=2\r\n[b]\r\nz=3\r\n"},
        // Ours on purpose: a delete removes every copy, so no read finds one
        // left behind.
        WriteCase{"DeleteKeyEveryCopy", "[a]\r\nx=1\r\n;c\r\nX = 2\n", Op::kDeleteKey, "a", "x",
                  "", "[a]\r\n;c\r\n",
                  "[a]\r\n;c\r\nX=2\r\n"},
        WriteCase{"DeleteKeyOnlyInItsSection", "[a]\r\nx=1\r\n[b]\r\nx=2", Op::kDeleteKey, "b",
                  "x", "", "[a]\r\nx=1\r\n[b]\r\n"},
        WriteCase{"DeleteMissingKey", kTwoSections, Op::kDeleteKey, "a", "q", "", kTwoSections},
        WriteCase{"DeleteKeyNoFile", std::nullopt, Op::kDeleteKey, "a", "x", "", std::nullopt},
        WriteCase{"DeleteSection", "[a]\r\nx=1\r\n; c\r\n\r\n[b]\r\ny=2\r\n", Op::kDeleteSection,
                  "A", "", "", "[b]\r\ny=2\r\n"},
        WriteCase{"DeleteLastSection", "top=1\n[a]\nx=1\n\n[b]\ny=2", Op::kDeleteSection, "b",
                  "", "", "top=1\n[a]\nx=1\n\n",
                  "top=1\r\n[a]\r\nx=1\r\n"},
        WriteCase{"DeleteRepeatedSection", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n",
                  Op::kDeleteSection, "a", "", "", "[b]\r\n",
                  "[b]\r\n[a]\r\ny=2\r\n"},
        WriteCase{"DeleteMissingSection", kTwoSections, Op::kDeleteSection, "c", "", "",
                  kTwoSections},
        WriteCase{"DeleteSectionNoFile", std::nullopt, Op::kDeleteSection, "a", "", "",
                  std::nullopt},
        // A byte-order mark stays where it is, and the section after it is
        // the file's first.
        WriteCase{"MarkKeptOnReplace", kMark + kTwoSections, Op::kWrite, "a", "x", "9",
                  kMark + "[a]\r\nx=9\r\ny=2\r\n\r\n[b]\r\nz=3\r\n",
                  kMark + "[a]\r\nx=9\r\ny=2\r\n[b]\r\nz=3\r\n"},
        WriteCase{"MarkKeptOnNewKey", kMark + "[Config]\r\nStack=halvern\r\n", Op::kWrite, "config",
                  "UName", "joe", kMark + "[Config]\r\nStack=halvern\r\nUName=joe\r\n"},
        WriteCase{"MarkKeptOnNewSection", kMark + "[a]\r\nx=1\r\n", Op::kWrite, "b", "n", "v",
                  kMark + "[a]\r\nx=1\r\n\r\n[b]\r\nn=v\r\n",
                  kMark + "[a]\r\nx=1\r\n[b]\r\nn=v\r\n"},
        WriteCase{"MarkOnlyFileGetsFirstSection", kMark, Op::kWrite, "b", "n", "v",
                  kMark + "[b]\r\nn=v\r\n"},
        WriteCase{"MarkKeptWhenFirstSectionGoes", kMark + kTwoSections, Op::kDeleteSection, "a", "", "",
                  kMark + "[b]\r\nz=3\r\n"},
        // Ctrl-Z around a name is a blank: the section is the one of the
        // name without it.
        WriteCase{"CtrlZAroundSectionName", "[root]\r\nfullname=Root\r\n", Op::kWrite, "\x1aroot",
                  "fullname\x1a", "Joe", "[root]\r\nfullname=Joe\r\n"},
        WriteCase{"CtrlZHeaderIsTheName", "[\x1aroot]\r\nk=1\r\n", Op::kWrite, "root", "k", "2",
                  "[\x1aroot]\r\nk=2\r\n", "[root]\r\nk=2\r\n"},
        WriteCase{"NewSectionWithoutCtrlZ", std::nullopt, Op::kWrite, "\x1ajoe\x1a", "\x1ak", "v",
                  "[joe]\r\nk=v\r\n", "[joe\x1a]\r\nk=v\r\n"}),
    CaseName());

// Ours on purpose: no second blank line before a section written again.
TEST_F(ProfileTest, RewritingASectionDoesNotGrowTheFile) {
  const std::string start = "header\r\n[ENVIRONMENT]\r\nuser=joe\r\n\r\n[Other]\r\nk=1\r\n";
  Put(DriveD() / "tessel.cfg", start);
#ifdef _WIN32
  ASSERT_EQ(ChangeDirectory(DriveD().string()), 0);  // no drive d: there: its folder
#else
  ASSERT_EQ(ChangeDirectory("d:\\"), 0);
#endif
  std::string afterFirst;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(DeleteProfileSection("ENVIRONMENT", ".\\tessel.cfg"));
    ASSERT_TRUE(WriteProfileString("ENVIRONMENT", "user", "joe", ".\\tessel.cfg"));
    ASSERT_TRUE(WriteProfileString("ENVIRONMENT", "tz", "EST5EDT", ".\\tessel.cfg"));
    if (round == 0) afterFirst = Get(DriveD() / "tessel.cfg");
  }
#ifdef _WIN32
  EXPECT_EQ(afterFirst, "header\r\n[Other]\r\nk=1\r\n[ENVIRONMENT]\r\nuser=joe\r\ntz=EST5EDT\r\n");
#else
  EXPECT_EQ(afterFirst,
            "header\r\n[Other]\r\nk=1\r\n\r\n[ENVIRONMENT]\r\nuser=joe\r\ntz=EST5EDT\r\n");
#endif
  EXPECT_EQ(Get(DriveD() / "tessel.cfg"), afterFirst);
}

// A whole-section write gives the bytes that removing the section and then
// writing its keys one by one gives, and a several-key write the bytes of
// its keys written one by one; each in one replace of the file.
TEST_F(ProfileTest, OneWriteGivesWhatTheSingleWritesGive) {
  const std::vector<ProfileEntry> entries{{"user", "joe "}, {" tz ", "EST"}, {"USER", "ann"}, {"new", ""}};
  const std::optional<std::string> starts[] = {
      std::nullopt, "", kTwoSections, "top=1\n[env]\nold=1\n\n[b]\ny=2",
      "[env]\r\nuser=x\r\n[b]\r\n[ENV]\r\ntz=y\r\n", "[b]\r\nk=1\r\n\r\n"};
#ifdef _WIN32
  // A known platform difference: Windows' WritePrivateProfileSection puts
  // the entries as they are given (a repeated key twice, blanks after a name
  // kept) in place of the first section's keys, where that section stands,
  // and empties its later copies.
  const std::string entriesAsGiven = "[env]\r\nuser=joe \r\ntz =EST\r\nUSER=ann\r\nnew=\r\n";
  const std::string windowsSection[] = {
      entriesAsGiven, entriesAsGiven, "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n" + entriesAsGiven,
      "top=1\r\n" + entriesAsGiven + "[b]\r\ny=2\r\n", entriesAsGiven + "[b]\r\n[ENV]\r\n",
      "[b]\r\nk=1\r\n" + entriesAsGiven};
  std::size_t startIndex = 0;
#endif
  const fs::path one = DriveC() / "windows" / "one.ini";
  const fs::path each = DriveC() / "windows" / "each.ini";
  for (const std::optional<std::string>& start : starts) {
    for (const bool wholeSection : {true, false}) {
      SCOPED_TRACE(start.value_or("(no file)") + (wholeSection ? " section" : " keys"));
      fs::remove(one);
      fs::remove(each);
      if (start) {
        Put(one, *start);
        Put(each, *start);
      }
      ASSERT_TRUE(wholeSection ? WriteProfileSection("env", entries, "one.ini")
                               : WriteProfileStrings("env", entries, "one.ini"));
      if (wholeSection) {
        ASSERT_TRUE(DeleteProfileSection("env", "each.ini"));
      }
      for (const ProfileEntry& entry : entries) ASSERT_TRUE(WriteProfileString("env", entry.key, entry.value, "each.ini"));
#ifdef _WIN32
      if (wholeSection) {
        EXPECT_EQ(Get(one), windowsSection[startIndex]);
        continue;
      }
#endif
      EXPECT_EQ(Get(one), Get(each));
    }
#ifdef _WIN32
    ++startIndex;
#endif
  }
  // No entries: the section goes, and a missing file stays missing (on
  // Windows, a known difference: the section stays, without keys).
  Put(one, "[env]\r\nx=1\r\n[b]\r\nk=1\r\n");
  ASSERT_TRUE(WriteProfileSection("env", {}, "one.ini"));
  EXPECT_EQ(Get(one), Expected<std::string>("[b]\r\nk=1\r\n", "[env]\r\n[b]\r\nk=1\r\n"));
  fs::remove(one);
  ASSERT_TRUE(WriteProfileSection("env", {}, "one.ini"));
  EXPECT_FALSE(fs::exists(one));
}

// One entry that would be refused alone refuses the whole write: no key of
// the section is lost, none is half written.
TEST_F(ProfileTest, OneRefusedEntryRefusesTheWholeWrite) {
  const fs::path file = DriveC() / "windows" / "test.ini";
  Put(file, kTwoSections);
  for (const ProfileEntry& bad : std::vector<ProfileEntry>{
           {"k=v", "1"}, {";k", "1"}, {"[k", "1"}, {" ", "1"}, {"\v", "1"}, {"\x1a", "1"}, {"k\nx", "1"},
           {"k", "1\r\n[x]"},
           {"k", std::string("a\0b", 3)}}) {
    SCOPED_TRACE(bad.key + "=" + bad.value);
    EXPECT_FALSE(WriteProfileSection("a", {{"good", "1"}, bad}, "test.ini"));
    EXPECT_FALSE(WriteProfileStrings("a", {{"good", "1"}, bad}, "test.ini"));
    EXPECT_EQ(Get(file), kTwoSections);
  }
  EXPECT_FALSE(WriteProfileSection("a]", {{"good", "1"}}, "test.ini"));
  EXPECT_EQ(Get(file), kTwoSections);
}

// Ours on purpose: names and values that would inject lines are refused. So
// are empty names, although a read finds the "[]" and "=value" lines another
// program left: from a caller, an empty name is one left blank by mistake.
TEST_F(ProfileTest, RefusesWritesThatWouldReadBackDifferently) {
  const fs::path file = DriveC() / "windows" / "test.ini";
  const std::string before = kTwoSections + "[]\r\n=v\r\n";
  Put(file, before);
  EXPECT_FALSE(WriteProfileString("a", "x", "1\r\n[evil]\r\nk=v", "test.ini"));
  EXPECT_FALSE(WriteProfileString("a", "x", std::string("a\0b", 3), "test.ini"));
  EXPECT_FALSE(WriteProfileString("a", "k=v", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString("a", ";k", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString("a", "", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString("a]b", "k", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString("", "k", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString("a\nb", "k", "1", "test.ini"));
  EXPECT_FALSE(WriteProfileString(" ", "k", "1", "test.ini"));
  EXPECT_FALSE(DeleteProfileKey("", "", "test.ini"));
  EXPECT_FALSE(DeleteProfileSection("", "test.ini"));
  EXPECT_EQ(Get(file), before);
}

#ifndef _WIN32
// Below: the Linux build's own writer (its file-system faults, its one
// replace per write, POSIX modes). Windows' profile functions write the
// file themselves, outside the seam, and a file's ACL comes from its folder.
TEST_F(ProfileTest, WriteFailures) {
  EXPECT_FALSE(WriteProfileString("a", "x", "1", "q:\\test.ini"));
  EXPECT_FALSE(WriteProfileString("a", "x", "1", "c:\\missing\\test.ini"));
  EXPECT_FALSE(DeleteProfileSection("a", "q:\\test.ini"));

  const fs::path file = DriveC() / "windows" / "test.ini";
  Put(file, kTwoSections);
  FaultInjector faults;
  faults.Fail(FileCall::kWrite, 1, ENOSPC);
  EXPECT_FALSE(WriteProfileString("a", "x", "9", "test.ini"));
  faults.Fail(FileCall::kRename, 1, EIO);
  EXPECT_FALSE(DeleteProfileSection("a", "test.ini"));
  EXPECT_EQ(Get(file), kTwoSections);
}

TEST_F(ProfileTest, UnchangedFileIsNotRewritten) {
  const fs::path file = DriveC() / "windows" / "test.ini";
  Put(file, kTwoSections);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  EXPECT_TRUE(WriteProfileString("a", "x", "1", "test.ini"));
  EXPECT_TRUE(DeleteProfileKey("a", "nothing", "test.ini"));
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(ProfileTest, PrivateFileStaysOwnerOnly) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(MarkFilePrivate("c:\\windows\\orvmain.ini"));
  ASSERT_TRUE(WriteProfileString("Config", "Password", "x", "orvmain.ini"));
  ASSERT_TRUE(WriteProfileString("a", "b", "c", "win.ini"));
  ::umask(mask);
  EXPECT_EQ(Mode(DriveC() / "windows" / "orvmain.ini"), 0600u);
  EXPECT_EQ(Mode(DriveC() / "windows" / "win.ini"), 0644u);
  // A private file that was opened up is owner-only again after the next
  // write; any other file keeps its bits.
  fs::permissions(DriveC() / "windows" / "orvmain.ini", static_cast<fs::perms>(0664));
  fs::permissions(DriveC() / "windows" / "win.ini", static_cast<fs::perms>(0664));
  ASSERT_TRUE(DeleteProfileKey("Config", "Password", "ORVMAIN.INI"));
  ASSERT_TRUE(WriteProfileString("a", "b", "d", "win.ini"));
  EXPECT_EQ(Mode(DriveC() / "windows" / "orvmain.ini"), 0600u);
  EXPECT_EQ(Mode(DriveC() / "windows" / "win.ini"), 0664u);
}

#endif

}  // namespace
}  // namespace platform::testing
