// Words off the front of a configuration line.
#include "suite/word_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace suite {
namespace {

TEST(WordScannerTest, ValueAfterTheFirstWord) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"domain example.com", "example.com"},
      {"domain \t example.com  ", "example.com  "},  // blanks after the value stay
      {"nameserver 10.0.0.1 # main", "10.0.0.1 # main"},
      {"domain", ""},
      {"domain   ", ""},
      {"", ""},
      {"  leading", "leading"},  // the first word is empty
      {"a\vb", "b"},             // VT is white space
      {"a\xA0" "b", ""},         // a byte of 128 and above is not
  };
  for (const auto& c : cases) EXPECT_EQ(ValueAfterFirstWord(c.line), c.value) << c.line;
}

TEST(WordScannerTest, WordsSeparatorsAndRest) {
  WordScanner scanner("eth0 10.0.0.2 netmask 255.0.0.0");
  EXPECT_EQ(scanner.Word(), "eth0");
  EXPECT_EQ(scanner.Word(), "");  // at white space: no word
  EXPECT_EQ(scanner.NextWord(), "10.0.0.2");
  scanner.SkipOne();
  EXPECT_EQ(scanner.Peek(), 'n');
  EXPECT_EQ(scanner.Rest(), "netmask 255.0.0.0");
  scanner.Word();
  EXPECT_EQ(scanner.NextWord(), "255.0.0.0");
  EXPECT_TRUE(scanner.AtEnd());
  EXPECT_EQ(scanner.Peek(), '\0');
  scanner.SkipOne();  // nothing to step over
  EXPECT_EQ(scanner.Rest(), "");
}

}  // namespace
}  // namespace suite
