// The console's text functions and message formatting.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "shell_fakes.h"
#include "stackconf/shell/messages.h"
#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {

struct TextCase {
  const char* name;
  std::function<void(std::string&)> apply;
  std::string in;
  std::string out;
};

TEST(TextFunctionsTest, Table) {
  const TextCase cases[] = {
      {"collapse keeps first of blank run", CollapseWhitespace, "a \t b", "a b"},
      {"collapse keeps tab first", CollapseWhitespace, "a\t b", "a\tb"},
      {"collapse every class", CollapseWhitespace, "a\r\n\v\f b  c", "a\rb c"},
      {"collapse leading run", CollapseWhitespace, "  a", " a"},
      {"collapse high bytes are text", CollapseWhitespace, "a\xA0\xA0 b", "a\xA0\xA0 b"},
      {"remove", RemoveWhitespace, "10. 0.0 .1", "10.0.0.1"},
      {"remove all classes", RemoveWhitespace, "\t1\n2\v3\f4\r5 ", "12345"},
      {"trim leading", TrimLeading, " \t name ", "name "},
      {"trim leading only blanks", TrimLeading, "   ", ""},
      {"trim trailing", TrimTrailing, "name  ", "name"},
      {"trim trailing only blanks", TrimTrailing, "   ", ""},
      {"trim trailing keeps inner", TrimTrailing, " a b\r\n", " a b"},
      {"trim trailing high byte", TrimTrailing, "a\xFF", "a\xFF"},
      {"replace", [](std::string& s) { ReplaceChar(s, ',', ' '); }, "a,b,,c", "a b  c"},
      {"replace by NUL ends text", [](std::string& s) { ReplaceChar(s, '\n', '\0'); }, "ab\ncd\n",
       "ab"},
      {"replace absent", [](std::string& s) { ReplaceChar(s, '\n', '\0'); }, "abc", "abc"},
      {"empty", CollapseWhitespace, "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    c.apply(text);
    EXPECT_EQ(text, c.out) << c.name;
  }
}

TEST(TextFunctionsTest, WhitespaceClass) {
  for (int c = 0; c < 256; ++c) {
    const bool expected = c == ' ' || (c >= 9 && c <= 13);
    EXPECT_EQ(IsConsoleWhitespace(static_cast<char>(c)), expected) << c;
  }
}

TEST(FormatMessageTextTest, Table) {
  struct Case {
    const char* format;
    std::initializer_list<std::string_view> args;
    std::size_t limit;
    const char* out;
  };
  const Case cases[] = {
      {"%s failed to open", {"hosts"}, 579, "hosts failed to open"},
      {"Couldn't access ETC directory. (%s)",
       {"d:\\etc"},
       255,
       "Couldn't access ETC directory. (d:\\etc)"},
      {"%s Ver. %s Rel. %s",
       {"Orv-Config", "3.05", "96.1.18"},
       255,
       "Orv-Config Ver. 3.05 Rel. 96.1.18"},
      {"100%% of %s", {"x"}, 255, "100% of x"},
      {"%d and %s", {"x"}, 255, "%d and x"},
      {"%s and %s", {"x"}, 255, "x and "},
      {"trailing %", {}, 255, "trailing %"},
      {"%s", {"%s"}, 255, "%s"},
      {"abcdef", {}, 4, "abcd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMessageText(c.format, c.args, c.limit), c.out) << c.format;
  }
}

TEST(ShowFileMessageTest, EmptyNameIsUntitledAndBoxIsOwnedWithExclamation) {
  testing::FakeHost host;
  testing::FakeDialog dialog;
  ShowFileMessage(host, &dialog, "%s failed to open", "");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "(untitled) failed to open");
  EXPECT_EQ(host.boxes[0].owner, "ORVALIS");
  EXPECT_EQ(host.boxes[0].caption, "Orvalis");
  EXPECT_EQ(host.boxes[0].style, ui::mb::kIconExclamation);
}

TEST(ShowFileMessageTest, LongNamesAreCutAt579Characters) {
  testing::FakeHost host;
  ShowFileMessage(host, nullptr, "Could not write file '%s'", std::string(700, 'x'));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Could not write file '" + std::string(579 - 22, 'x'));
}

TEST(ShowFormatMessageTest, OwnerlessWithGivenCaptionAndCutAt255) {
  testing::FakeHost host;
  ShowFormatMessage(host, "Orvalis", "The IP Address '%s' is already in the host table.",
                    {std::string(300, '1')});
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].owner, "none");
  EXPECT_EQ(host.boxes[0].caption, "Orvalis");
  EXPECT_EQ(host.boxes[0].style, ui::mb::kIconExclamation);
  EXPECT_EQ(host.boxes[0].text, "The IP Address '" + std::string(255 - 16, '1'));
}

class WriteListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-list-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
  testing::FakeHost host_;
  testing::FakeDialog dialog_;
};

TEST_F(WriteListFileTest, WritesEveryLineWithCrLfAndReplacesTheFile) {
  const auto path = dir_ / "hosts";
  std::ofstream(path) << "old content that is longer than the new one\n";
  const std::string longLine(400, 'h');  // longer than any list line; kept whole
  ASSERT_TRUE(WriteListFile(host_, &dialog_, {"127.0.0.1\tlocalhost", "", "# end", longLine},
                            path.string()));
  EXPECT_EQ(Bytes(path), "127.0.0.1\tlocalhost\r\n\r\n# end\r\n" + longLine + "\r\n");
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(WriteListFileTest, EmptyListGivesAnEmptyFile) {
  const auto path = dir_ / "resolv.con";
  ASSERT_TRUE(WriteListFile(host_, &dialog_, {}, path.string()));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(Bytes(path), "");
}

TEST_F(WriteListFileTest, FailureShowsStringSevenAndKeepsTheOldFile) {
  // A directory where the file should be: it cannot be replaced.
  const auto blocked = dir_ / "hosts";
  std::filesystem::create_directory(blocked);
  std::ofstream(blocked / "inside") << "kept";
  EXPECT_FALSE(WriteListFile(host_, &dialog_, {"a"}, blocked.string()));
  EXPECT_EQ(Bytes(blocked / "inside"), "kept");

  const auto missing = dir_ / "no" / "such" / "hosts";
  EXPECT_FALSE(WriteListFile(host_, &dialog_, {"a"}, missing.string()));
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].text, missing.string() + " failed to open");
  EXPECT_EQ(host_.boxes[1].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[1].style, ui::mb::kIconExclamation);
}

}  // namespace
}  // namespace stackconf
