// Message texts filled in as wsprintf fills them.
#include "suite/message_format.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace suite {
namespace {

struct FormatCase {
  const char* format;
  std::initializer_list<MessageArg> args;
  std::size_t limit;
  std::string out;
};

TEST(FormatMessageTextTest, FillsPlaceholdersAsWsprintfDoes) {
  // Arguments hold views: long texts live beside the table.
  const std::string words300(300, 'w');
  const std::string words255(255, 'w');
  const std::string ones300(300, '1');
  std::string eAcute200, eAcute127;
  for (int i = 0; i < 200; ++i) eAcute200 += "\xc3\xa9";
  for (int i = 0; i < 127; ++i) eAcute127 += "\xc3\xa9";
  const FormatCase cases[] = {
      // %s
      {"%s failed to open", {"hosts"}, 579, "hosts failed to open"},
      {"Couldn't access ETC directory. (%s)", {"d:\\etc"}, 255,
       "Couldn't access ETC directory. (d:\\etc)"},
      {"%s Ver. %s Rel. %s", {"Orv-Config", "3.05", "96.1.18"}, 255,
       "Orv-Config Ver. 3.05 Rel. 96.1.18"},
      {"%s  %s  %s", {"One.", "Two.", "Three."}, 255, "One.  Two.  Three."},
      {"%s", {"%s"}, 255, "%s"},  // an argument is never read as a format
      {"[%5s]", {"ab"}, 255, "[   ab]"},
      {"[%-5s]", {"ab"}, 255, "[ab   ]"},
      {"[%.2s]", {"abcdef"}, 255, "[ab]"},
      {"[%ls]", {"wide"}, 255, "[wide]"},
      // %c
      {"Unable to change to your %c drive", {'d'}, 255, "Unable to change to your d drive"},
      {"[%c%c]", {'o', 'k'}, 255, "[ok]"},
      {"[%3c]", {'x'}, 255, "[  x]"},
      {"ab%ccd", {'\0'}, 255, "ab"},  // the NUL ends the C string
      // %d
      {"%d", {0}, 255, "0"},
      {"%d", {-42}, 255, "-42"},
      {"%i", {2147483647}, 255, "2147483647"},
      {"%d", {-2147483647 - 1}, 255, "-2147483648"},
      {"%ld", {123456L}, 255, "123456"},
      {"[%5d]", {42}, 255, "[   42]"},
      {"[%-5d]", {42}, 255, "[42   ]"},
      {"[%05d]", {-42}, 255, "[-0042]"},
      {"[%.3d]", {7}, 255, "[007]"},
      {"%d.%d.%d.%d", {156, 21, 1, 150}, 255, "156.21.1.150"},
      {"row %d of %s", {3, "list"}, 255, "row 3 of list"},
      // other numbers
      {"%u", {4294967295u}, 255, "4294967295"},
      {"%x/%X", {255, 255}, 255, "ff/FF"},
      {"[%04x]", {10}, 255, "[000a]"},
      // %%, unknown conversions, missing arguments
      {"100%% of %s", {"x"}, 255, "100% of x"},
      {"%%d stays", {}, 255, "%d stays"},
      {"trailing %", {}, 255, "trailing %"},
      {"%q and %s", {"x"}, 255, "%q and x"},
      {"%s and %s", {"x"}, 255, "x and "},
      {"%d and %c", {}, 255, " and "},
      // The limit cuts each text put in, never the format's own text.
      {"abcdef", {}, 4, "abcdef"},
      {"%s", {words300}, 255, words255},
      {"The IP Address '%s' is already in the host table.", {ones300}, 255,
       "The IP Address '" + std::string(255, '1') + "' is already in the host table."},
      {"%s", {words255}, 255, words255},
      {"%s|%s", {words300, "ab"}, 4, "wwww|ab"},
      {"[%.300s]", {words300}, 255, "[" + words255 + "]"},
      {"[%.3s]", {words300}, 255, "[www]"},
      {"[%6s]", {words300}, 4, "[  wwww]"},
      {"%d|%c", {-2147483647 - 1, 'x'}, 1, "-2147483648|x"},
      {"%s  %s  %s", {words255, words255, words255}, 255, words255 + "  " + words255 + "  " + words255},
      // A cut value never ends inside a UTF-8 character.
      {"[%s]", {eAcute200}, 255, "[" + eAcute127 + "]"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatMessageText(c.format, c.args, c.limit), c.out) << c.format;
  }
}

TEST(FormatMessageTextTest, ArgumentsOfAnotherKindShowAsTheirOwnText) {
  // A number or character where text is wanted shows as text; a text where
  // a number is wanted counts as 0.
  EXPECT_EQ(FormatMessageText("%s|%s", {12, 'c'}, 255), "12|c");
  EXPECT_EQ(FormatMessageText("%d|%c", {"text", 'A'}, 255), "0|A");
  EXPECT_EQ(FormatMessageText("%d", {'A'}, 255), "65");
}

}  // namespace
}  // namespace suite
