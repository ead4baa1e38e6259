// The console's text functions, its file message and its list writer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell_fakes.h"
#include "stackconf/shell/messages.h"
#include "stackconf/shell/text_functions.h"
#include "tests/support/scratch_dir.h"

namespace stackconf {
namespace {

// Checks the console's text helpers against a table, then the message box for a file that cannot
// be opened, then the writer that turns a list of lines into a file. The helpers edit a string in
// place, so each case runs on a copy and compares what is left. The message and writer tests pass
// in a fake host that records its boxes, so a failure can be read back as text, owner and style.
// The writer tests share a fixture, built anew for each test, that points ETC at a scratch folder
// before the body runs.
struct TextCase {
  const char* name;
  std::function<void(std::string&)> apply;
  std::string in;
  std::string out;
};

TEST(TextFunctionsTest, Table) {
  // A run of blanks shrinks to its own first character, not to a space: in "a\r\n\v\f b  c" the
  // run of five leaves \r and the run of two leaves one space. The NUL case expects a string of
  // length 2, since comparing std::string values compares lengths too; a NUL merely stored inside
  // the text would fail.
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

TEST(TextFunctionsTest, WhitespaceIsTabToCarriageReturnAndSpace) {
  std::string everyByte;
  std::string kept;
  // Starts at 1, so NUL is not covered. Of the 255 bytes, 9 to 13 and 32 must go, which leaves 249
  // in their old order. Bytes from 128 up are negative where char is signed and must still count
  // as text.
  for (int c = 1; c < 256; ++c) {
    everyByte.push_back(static_cast<char>(c));
    if (c != ' ' && (c < 9 || c > 13)) kept.push_back(static_cast<char>(c));
  }
  RemoveWhitespace(everyByte);
  EXPECT_EQ(everyByte, kept);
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

// The name is cut at 579 characters; the text around it stays whole.
TEST(ShowFileMessageTest, LongNamesAreCutAt579Characters) {
  testing::FakeHost host;
  ShowFileMessage(host, nullptr, "Could not write file '%s'", std::string(700, 'x'));
  ASSERT_EQ(host.boxes.size(), 1u);
  // The closing quote must survive after the cut name: 22 characters before it, 579 of the 700,
  // and 1 after give 602, so the limit applies to the name and not to the whole message.
  EXPECT_EQ(host.boxes[0].text, "Could not write file '" + std::string(579, 'x') + "'");
}

class WriteListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is written without
    // a scratch folder.
    ASSERT_TRUE(scratch_.Made());
    env_.Set("WINEPREFIX", (dir_ / "no-prefix").string());  // no drives at all
    env_.Set("ETC", dir_.string());                          // ETC names the folder
  }
  // A file that cannot be read gives the same "" as an empty one, so a test that expects "" has to
  // check existence separately.
  static std::string Bytes(const std::filesystem::path& p) { return orv_test::ReadFile(p).value_or(""); }
  orv_test::ScratchDir scratch_{"orv-list"};
  // Must stay declared after scratch_: members are initialized in declaration order, and this one
  // reads scratch_.
  std::filesystem::path dir_ = scratch_.Path();
  orv_test::EnvironmentGuard env_;
  testing::FakeHost host_;
  testing::FakeDialog dialog_;
};

TEST_F(WriteListFileTest, WritesEveryLineWithTheFileLineEndAndReplacesTheFile) {
  const auto path = dir_ / "hosts";
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the writer runs.
  std::ofstream(path) << "old content that is longer than the new one\n";
  const std::string longLine(400, 'h');  // longer than any list line; kept whole
  ASSERT_TRUE(WriteListFile(host_, &dialog_, {"127.0.0.1\tlocalhost", "", "# end", longLine},
                            path.string()));
  // The empty entry becomes a blank line, and the last line gets its line end as well.
  EXPECT_EQ(Bytes(path), "127.0.0.1\tlocalhost\n\n# end\n" + longLine + "\n");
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
  // Both failures add to the same host, so index 1 is the box of the second call.
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].text, missing.string() + " failed to open");
  EXPECT_EQ(host_.boxes[1].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[1].style, ui::mb::kIconExclamation);
}

// Outside the prefix's drives only the folder ETC names is written: a
// console started in /etc without ETC leaves the machine's hosts alone.
TEST_F(WriteListFileTest, OutsideThePrefixOnlyTheFolderEtcNamesIsWritten) {
  const auto elsewhere = dir_ / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  orv_test::PutFile(elsewhere / "hosts", "127.0.0.1\tlocalhost\n");
  // First ETC is unset, then it names the parent of the target's folder; naming a parent does not
  // open its subfolders for writing.
  const std::vector<std::optional<std::string>> etcValues = {std::nullopt, dir_.string()};
  for (const auto& etc : etcValues) {
    if (etc) {
      env_.Set("ETC", *etc);
    } else {
      env_.Unset("ETC");
    }
    // Without this the second pass would count the first pass's box too.
    host_.boxes.clear();
    EXPECT_FALSE(WriteListFile(host_, &dialog_, {"10.0.0.1\tother"}, (elsewhere / "hosts").string()));
    // The old line must still be there, so a refusal has to come before the file is opened for
    // writing.
    EXPECT_EQ(Bytes(elsewhere / "hosts"), "127.0.0.1\tlocalhost\n");
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, (elsewhere / "hosts").string() +
                                       " was not written: its folder is not on one of the Wine prefix's drives, and "
                                       "ETC does not name it.\nSet ETC to the folder the stack's files are in.");
  }
  // The trailing slash makes this differ from the target's parent path as text, so a plain string
  // comparison of the two would refuse the write.
  env_.Set("ETC", elsewhere.string() + "/");  // named, in any spelling
  EXPECT_TRUE(WriteListFile(host_, &dialog_, {"10.0.0.1\tother"}, (elsewhere / "hosts").string()));
  EXPECT_EQ(Bytes(elsewhere / "hosts"), "10.0.0.1\tother\n");
}

}  // namespace
}  // namespace stackconf
