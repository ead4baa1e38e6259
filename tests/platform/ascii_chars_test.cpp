// Character classes and trimming without the C locale.
#include "platform/ascii_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::ascii {
namespace {

TEST(AsciiCharsTest, ClassesOverEveryByte) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 0; c < 256; ++c) {
    // Where char is signed, bytes from 128 up turn negative here, while the expected values are
    // still worked out from c.
    const char ch = static_cast<char>(c);
    EXPECT_EQ(IsDigit(ch), c >= '0' && c <= '9') << c;
    EXPECT_EQ(IsSpace(ch), c == ' ' || (c >= 9 && c <= 13)) << c;
    // For example 'b' gives 98 - 97 + 10 = 11, and 'g' falls through to -1.
    const int hex = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
    EXPECT_EQ(HexDigitValue(ch), hex) << c;
  }
}

TEST(AsciiCharsTest, TrimTakesTheGivenSetFromEitherEnd) {
  // The \xA0 row must come back whole, although some locales count that byte as a space.
  const struct {
    std::string_view text, set, left, right, both;
  } cases[] = {
      {" \t a b \r\n", kSpaces, "a b \r\n", " \t a b", "a b"},
      {"", kSpaces, "", "", ""},
      {" \t\r ", kSpaces, "", "", ""},
      {"\xA0x\xA0", kSpaces, "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
      {" key\n ", " \t", "key\n ", " key\n", "key\n"},  // only the set is taken
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimLeft(c.text, c.set), c.left) << c.text;
    EXPECT_EQ(TrimRight(c.text, c.set), c.right) << c.text;
    EXPECT_EQ(Trim(c.text, c.set), c.both) << c.text;
  }
}

}  // namespace
}  // namespace platform::ascii
