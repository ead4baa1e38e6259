// Profile files written by the Linux build, read by Windows' own profile
// functions under the installed Wine (tests/support/wine_profile.h): every
// value must read the same there as here. All files are written first and
// read in one Wine run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "tests/platform/scratch_prefix.h"
#include "tests/support/wine_profile.h"

namespace platform::testing {
namespace {

const std::string kMark = "\xef\xbb\xbf";  // UTF-8 byte-order mark

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct Read {
  std::string section;
  std::string key;
  std::optional<std::string> expected;  // nullopt: missing
};

struct AgreementCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file yet
  std::vector<Write> writes;          // by this build, in order
  std::vector<Read> reads;            // here and under Wine
  std::string sections;               // the section names Wine lists, each ended by NUL
};

// The user names and answers that made the two builds disagree: a file that
// begins with a byte-order mark, Ctrl-Z around names and values.
const AgreementCase kCases[] = {
    {"AnswersAfterByteOrderMark",
     kMark + "[Config]\r\nStack=halvern\r\n",
     {{"Config", "UName", "joe"}, {"Config", "HName", "pc1"}},
     {{"Config", "Stack", "halvern"}, {"Config", "UName", "joe"}, {"config", "HNAME", "pc1"}},
     std::string("Config\0", 7)},
    {"NewSectionAfterByteOrderMark",
     kMark + "[a]\r\nx=1\r\n",
     {{"b", "n", "v"}, {"a", "x", "2"}},
     {{"a", "x", "2"}, {"b", "n", "v"}},
     std::string("a\0b\0", 4)},
    {"ByteOrderMarkOnly",
     kMark,
     {{"Config", "UName", "joe"}},
     {{"Config", "UName", "joe"}},
     std::string("Config\0", 7)},
    {"UserNameWithCtrlZIsTheBareName",
     "[_MAIL]\r\nuserid=root\r\n\r\n[root]\r\nfullname=Root\r\npop_host=mail.real\r\n",
     {{"\x1aroot", "fullname", "Joe"}, {"\x1aroot\x1a", "\x1apop_userid", "joe"}},
     {{"root", "fullname", "Joe"},
      {"\x1aroot", "fullname", "Joe"},
      {"root", "pop_host", "mail.real"},
      {"root", "pop_userid", "joe"}},
     std::string("_MAIL\0root\0", 11)},
    {"CtrlZHeaderIsTheFirstOfItsName",
     "[\x1aroot]\r\nfullname=First\r\n[root]\r\nfullname=Second\r\n",
     {{"root", "pop_host", "mail"}},
     {{"root", "fullname", "First"}, {"root", "pop_host", "mail"}, {"\x1aroot", "pop_host", "mail"}},
     std::string("root\0root\0", 10)},
    {"CtrlZAroundValues",
     std::nullopt,
     {{"Config", "UName", "\x1aroot"}, {"Config", "\x1a TZ \x1a", "\x1a EST5EDT\x1a\x1a"}},
     {{"Config", "UName", "root"}, {"Config", "TZ", "EST5EDT"}},
     std::string("Config\0", 7)},
};

using WineProfileTest = ScratchPrefix;

TEST_F(WineProfileTest, WindowsReadsWhatWeWrote) {
  if (!orv_test::WineProfileReaderAvailable()) {
    GTEST_SKIP() << "Wine is not installed (wine and wineserver not on PATH); install wine64 and wine to run this test";
  }
  std::vector<orv_test::WineProfileQuery> queries;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const AgreementCase& c = kCases[i];
    SCOPED_TRACE(c.name);
    const std::string name = "case" + std::to_string(i) + ".ini";
    const fs::path file = DriveC() / "windows" / name;
    if (c.before) Put(file, *c.before);
    for (const Write& write : c.writes) ASSERT_TRUE(WriteProfileString(write.section, write.key, write.value, name));
    if (c.before && c.before->starts_with(kMark)) {
      EXPECT_TRUE(Get(file).starts_with(kMark)) << "the mark is kept";
    }
    for (const Read& read : c.reads) {
      const std::string missing = "\x01missing";
      const std::string value = GetProfileString(read.section, read.key, missing, name);
      EXPECT_EQ(value == missing ? std::nullopt : std::optional(value), read.expected)
          << "read here: [" << read.section << "] " << read.key;
      queries.push_back({file, read.section, read.key});
    }
    queries.push_back({file, "", "", true});
  }
  std::string failure;
  const auto wine = orv_test::ReadProfileWithWine(queries, Root() / "queries.txt", &failure);
  ASSERT_TRUE(wine) << failure;

  std::size_t next = 0;
  const auto nextAnswer = [&]() -> std::optional<std::string> {
    return next < wine->size() ? (*wine)[next++] : std::optional<std::string>("(no answer)");
  };
  for (const AgreementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const Read& read : c.reads) {
      EXPECT_EQ(nextAnswer(), read.expected) << "read by Wine: [" << read.section << "] " << read.key;
    }
    EXPECT_EQ(nextAnswer(), c.sections) << "the sections Wine lists";
  }
}

}  // namespace
}  // namespace platform::testing
