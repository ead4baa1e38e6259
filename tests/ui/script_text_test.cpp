// The text forms of scripts and transcripts: quoting and splitting words.
#include <gtest/gtest.h>

#include "ui/script/script_text.h"

namespace ui_test {
namespace {

using ui::script::QuoteText;
using ui::script::SplitWords;

TEST(ScriptText, QuoteEscapes) {
  EXPECT_EQ(QuoteText("Orvalis"), "\"Orvalis\"");
  EXPECT_EQ(QuoteText(""), "\"\"");
  EXPECT_EQ(QuoteText("a\nb\tc\"d\\e"), "\"a\\nb\\tc\\\"d\\\\e\"");
  // The control byte 1 becomes a hex escape, whereas the two UTF-8 bytes in the next check must
  // pass through unchanged.
  EXPECT_EQ(QuoteText("cr\r\x01"), "\"cr\\r\\x01\"");
  EXPECT_EQ(QuoteText("\xC3\xA9"), "\"\xC3\xA9\"");
}

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, IntoWords) {
  std::string error;
  const auto words = SplitWords(GetParam().line, &error);
  ASSERT_TRUE(words.has_value()) << error;
  EXPECT_EQ(*words, GetParam().words);
}

// Blanks and tabs separate bare words, but quotes keep blanks inside a word and let an empty word
// exist. Escapes are decoded only within quotes, so \x41 gives A.
const SplitCase kSplits[] = {
    {"set 101 bare", {"set", "101", "bare"}},
    {"  set\t101   \"two words\"  ", {"set", "101", "two words"}},
    {"set 1 \"\"", {"set", "1", ""}},
    {"set 1 \"a\\nb\\tc\\\"d\\\\e\\x41\"", {"set", "1", "a\nb\tc\"d\\eA"}},
};
INSTANTIATE_TEST_SUITE_P(Script, SplitLines, ::testing::ValuesIn(kSplits));

// Quoting and splitting must be inverses: the quoted text has to stay one word, at index 2 after
// set and 1.
TEST(ScriptText, QuotedTextReadsBack) {
  const std::string text = "tab\there \"quoted\" back\\slash\nline\r\x02";
  std::string error;
  const auto words = SplitWords("set 1 " + QuoteText(text), &error);
  ASSERT_TRUE(words.has_value()) << error;
  EXPECT_EQ((*words)[2], text);
}

// In order: an unclosed quote, a quote and then a backslash in a bare word, text straight after a
// closing quote, an unknown escape, and \x with one digit.
TEST(ScriptText, Faults) {
  for (const char* line : {"set 1 \"open", "set 1 a\"b", "set 1 a\\b", "set 1 \"x\"y", "set 1 \"\\q\"", "set 1 \"\\x4\""}) {
    std::string error;
    EXPECT_FALSE(SplitWords(line, &error).has_value()) << line;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ScriptText, ReaderSkipsBlankAndCommentLines) {
  ui::script::ScriptReader reader("\xEF\xBB\xBF# first\n\n   \t\n  # indented comment\r\nclick 2\r\n  key  Enter  \n");
  auto first = reader.Next();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->line, 5);
  EXPECT_EQ(first->asRead, "click 2");
  auto second = reader.Next();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->asRead, "key  Enter");
  EXPECT_EQ(second->args, std::vector<std::string>{"Enter"});
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_EQ(reader.EndLine(), 7);
}

}  // namespace
}  // namespace ui_test
