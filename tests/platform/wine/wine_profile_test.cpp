// Profile files written by the Linux build, read by Windows' own profile
// functions: profile_reader.exe (built with MinGW) calls
// GetPrivateProfileStringA under the installed Wine on the files this test
// wrote, and every value must read the same there as here. All files are
// written first and read in one Wine run (a start of Wine takes a second or
// two; the build folder's prefix is made once, on first use).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "tests/platform/scratch_prefix.h"
#include "tests/support/child_process.h"

namespace platform::testing {
namespace {

constexpr int kWineTimeoutSeconds = 300;
const std::string kMark = "\xef\xbb\xbf";  // UTF-8 byte-order mark

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex == "-") return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// What Wine names a host path: drive Z: is the host's root.
std::string WinePath(const fs::path& host) {
  std::string path = "Z:" + host.string();
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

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
  if (!orv_test::OnPath("wine") || !orv_test::OnPath("wineserver")) {
    GTEST_SKIP() << "Wine is not installed (wine and wineserver not on PATH); install wine64 and wine to run this test";
  }
  std::string queries;
  std::vector<std::optional<std::string>> ours;  // per query, what this build reads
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
      queries += "r " + Hex(WinePath(file)) + " " + Hex(read.section) + " " + Hex(read.key) + "\n";
    }
    queries += "s " + Hex(WinePath(file)) + "  \n";
  }
  const fs::path queryFile = Root() / "queries.txt";
  Put(queryFile, queries);

  const char* path = std::getenv("PATH");
  const orv_test::ChildResult run = orv_test::RunChild(
      {"sh", ORV_WINE_EMULATOR, ORV_WINE_PREFIX, ORV_PROFILE_READER, WinePath(queryFile)},
      {std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"), "HOME=" + (Root() / "home").string()},
      kWineTimeoutSeconds);
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;

  std::istringstream answers(run.out);
  const auto nextAnswer = [&answers]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(answers, line)) return "(no answer)";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return FromHex(line);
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
