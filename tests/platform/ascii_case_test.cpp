/*
 * Checks ASCII-only case folding: comparing, ordering, converting and prefix matching. Two tables
 * of cases feed parameterised tests, one for equality and order, one for conversion both ways;
 * prefix matching has a plain test. Each table row carries its own expected results, so a new case
 * needs only a new row.
 */
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include "scratch_prefix.h"

namespace platform::ascii {
namespace {

using platform::testing::CaseName;
using platform::testing::PrintTo;  // cases print as their names

// The bytes around the letters ('@', '[', '`', '{') and bytes from 128 on
// are where a case rule most easily goes wrong.
struct CompareCase {
  const char* name;
  std::string_view a;
  std::string_view b;
  // Kept apart from order because two functions are checked; it must be true exactly when order is
  // 0.
  bool equal;
  int order;  // < 0: a sorts first, > 0: b sorts first, 0: neither
};

class AsciiCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(AsciiCompareTest, EqualsAndOrders) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal);
  EXPECT_EQ(EqualNoCase(c.b, c.a), c.equal);
  // Asked in both directions, so a row with order 0 demands false twice: the ordering has to be
  // strict.
  EXPECT_EQ(LessNoCase(c.a, c.b), c.order < 0);
  EXPECT_EQ(LessNoCase(c.b, c.a), c.order > 0);
}

// Folding to upper case would reverse some rows: '_' (0x5F) sorts before 'b' (0x62) but after 'B'
// (0x42). In "abZ" against "ABcd", 'z' beats 'c' at the third byte, so the shorter text sorts
// last. 0xC3 follows 'z' only if bytes compare as unsigned. The NUL row gives its length, since a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiCompareTest,
    ::testing::Values(CompareCase{"BothEmpty", "", "", true, 0},
                      CompareCase{"OtherCase", "System.INI", "sYSTEM.ini", true, 0},
                      CompareCase{"EmptyFirst", "", "a", false, -1},
                      CompareCase{"PrefixFirst", "host", "HOSTS", false, -1},
                      CompareCase{"FirstDifferenceDecides", "abZ", "ABcd", false, 1},
                      // Compared lower-cased: '_' (0x5F) comes before 'b', and '[' before 'a'.
                      CompareCase{"UnderscoreBeforeLetters", "_x", "B", false, -1},
                      CompareCase{"BracketBeforeLetters", "[", "A", false, -1},
                      CompareCase{"AtIsNotBacktick", "@", "`", false, -1},
                      CompareCase{"BracketIsNotBrace", "[", "{", false, -1},
                      CompareCase{"HighBytesAfterAscii", "\xC3\xA9", "z", false, 1},
                      CompareCase{"NoCaseBeyondAscii", "\xC3\x89", "\xC3\xA9", false, -1},
                      CompareCase{"NulIsAByte", std::string_view("a\0b", 3), std::string_view("A\0B", 3), true, 0}),
    CaseName());

struct ConvertCase {
  const char* name;
  std::string_view text;
  std::string_view lower;
  std::string_view upper;
};

class AsciiConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(AsciiConvertTest, ChangesOnlyLetters) {
  const ConvertCase& c = GetParam();
  EXPECT_EQ(ToLower(c.text), c.lower);
  EXPECT_EQ(ToUpper(c.text), c.upper);
}

// In the last row only the plain 't' changes; the two-byte UTF-8 letters around it keep their
// bytes in both directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiConvertTest,
    ::testing::Values(ConvertCase{"Empty", "", "", ""},
                      ConvertCase{"Letters", "Mixed Case", "mixed case", "MIXED CASE"},
                      ConvertCase{"Neighbours", "@AZ[`az{", "@az[`az{", "@AZ[`AZ{"},
                      ConvertCase{"DigitsAndPath", "C:\\Win95\\x.DLL", "c:\\win95\\x.dll", "C:\\WIN95\\X.DLL"},
                      ConvertCase{"Utf8Untouched", "\xC3\xA9t\xC3\x89", "\xC3\xA9t\xC3\x89", "\xC3\xA9T\xC3\x89"}),
    CaseName());

TEST(AsciiStartsWithTest, PrefixWithoutRegardToCase) {
  EXPECT_TRUE(StartsWithNoCase("\\Registry\\Machine\\Software", "\\REGISTRY\\machine"));
  EXPECT_TRUE(StartsWithNoCase("anything", ""));
  // A text shorter than the prefix is no match, even when all of it agrees.
  EXPECT_FALSE(StartsWithNoCase("\\Registry", "\\Registry\\Machine"));
  EXPECT_FALSE(StartsWithNoCase("\\Registry\\User", "\\Registry\\Machine"));
}

}  // namespace
}  // namespace platform::ascii
