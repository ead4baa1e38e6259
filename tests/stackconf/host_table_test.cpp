// The host table file and its in-memory form.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/text_file.h"
#include "stackconf/pages/host_table.h"
#include "tests/support/scratch_dir.h"

namespace stackconf {
namespace {

namespace fs = std::filesystem;

// Answers an edit's questions and records what it was told.
class RecordingUser : public HostTableUser {
 public:
  // The answer ConfirmDuplicateName gives. It is Yes unless a test sets it to false, so a test
  // that expects no question must also look at told.
  bool addDuplicateName = true;
  // One text for each call, in the order of the calls. Comparing the whole list shows both that
  // the expected message came and that no other one did.
  std::vector<std::string> told;

  void RefuseHostName(NameRule broken) override {
    // The last text stands for every rule the tests do not expect. A refusal under another rule
    // then fails the comparison instead of passing for one of the two known ones.
    told.push_back(broken == NameRule::kNoLeadingDot ? "name: leading dot"
                   : broken == NameRule::kNoBlanks   ? "name: blank"
                                                     : "name: other rule");
  }
  void RefuseDuplicateAddress(const std::string& address) override {
    told.push_back("duplicate address " + address);
  }
  bool ConfirmDuplicateName(const std::string& name) override {
    // Recorded before the answer is given, so the question shows up in told whether the answer is
    // Yes or No.
    told.push_back("duplicate name " + name);
    return addDuplicateName;
  }
  void RefuseLocalhostDelete() override { told.push_back("localhost"); }
  void RefuseLineBreak() override { told.push_back("line break"); }
};

HostTable TableOf(std::vector<std::string> lines) {
  HostTable table;
  table.Load(std::move(lines));
  return table;
}

// The lines as they would be written.
std::vector<std::string> LinesOf(const HostTable& table) {
  std::vector<std::string> lines;
  // Reads the bytes a save would write rather than asking for Line(i), so the tests that use it
  // check the written form as well.
  const std::string bytes = table.FileBytes();
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();  // a last line without its end
    // Takes off one CR at most, so "bravo\r\r\n" keeps its first CR as text. The test end > at is
    // needed for an empty line, where bytes[end - 1] would lie before the line, or before the
    // whole buffer when end is 0.
    const std::size_t textEnd = (end > at && bytes[end - 1] == '\r') ? end - 1 : end;
    lines.push_back(bytes.substr(at, textEnd - at));
    // Steps over the LF. After a last line without an LF, at becomes size + 1 and the loop ends;
    // after a final LF it equals the size, so no extra empty line is reported.
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> EntriesOf(const HostTable& table) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < table.EntryCount(); ++i) out.push_back(table.DisplayText(i));
  return out;
}

// Each item is the whole alias text of one entry, not a single alias. Entries without aliases have
// no item, so this list can be shorter than the one from EntriesOf.
std::vector<std::string> AliasListOf(const HostTable& table) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < table.AliasCount(); ++i) out.emplace_back(table.AliasItem(i));
  return out;
}

// Every entry is tied to a line whose fields are its address and name.
void ExpectEntriesTiedToLines(const HostTable& table) {
  for (std::size_t i = 0; i < table.EntryCount(); ++i) {
    // Goes from the entry to its line and parses that text afresh, so an entry tied to a
    // neighbouring line shows up as a wrong address or name.
    const ParsedHostLine parsed = ParseHostLine(table.Line(table.EntryLine(i)));
    EXPECT_EQ(parsed.entry.address, table.Address(i));
    EXPECT_EQ(parsed.entry.name, table.Name(i));
    // The way back from line to entry has to agree too, since an insert or delete shifts the
    // numbers on both sides.
    EXPECT_EQ(table.EntryOfLine(table.EntryLine(i)), i);
  }
}

// The comment is given without its '#', and a blank after the '#' belongs to it: " lab" stands for
// "# lab", while "note" stands for "#note".
HostEntry Fields(std::string address, std::string name, std::string aliases = "",
                 std::string comment = "") {
  return {std::move(address), std::move(name), std::move(aliases), std::move(comment)};
}

// --- the line format ---------------------------------------------------------

struct ParseCase {
  // Becomes the last part of the test's name, so it must be unique in the list and consist of
  // letters, digits and underscores.
  const char* name;
  std::string line;
  HostEntry expected;
  bool endsAfterName;
};

class ParseHostLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHostLineTest, GivesTheFourFields) {
  const ParseCase& c = GetParam();
  const ParsedHostLine parsed = ParseHostLine(c.line);
  // The fields are compared one by one rather than as a whole HostEntry, so a failure tells which
  // of them was split wrongly.
  EXPECT_EQ(parsed.entry.address, c.expected.address);
  EXPECT_EQ(parsed.entry.name, c.expected.name);
  EXPECT_EQ(parsed.entry.aliases, c.expected.aliases);
  EXPECT_EQ(parsed.entry.comment, c.expected.comment);
  EXPECT_EQ(parsed.endsAfterName, c.endsAfterName);
}

// In the Full case the double blanks part address, name and aliases. The comma and TAB between
// aliases each become one space, giving "beta gamma delta", and the text after '#' is kept with
// its blank. A line that starts with a blank or '#' gives four empty fields, even if an address
// follows.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseHostLineTest,
    ::testing::Values(
        ParseCase{"Full", "10.0.0.1  alpha  beta,gamma\tdelta  # lab",
                  Fields("10.0.0.1", "alpha", "beta gamma delta", " lab"), false},
        ParseCase{"NameOnly", "127.0.0.1\tlocalhost", Fields("127.0.0.1", "localhost"), true},
        ParseCase{"NameThenBlanks", "10.0.0.6 name  ", Fields("10.0.0.6", "name"), false},
        // No whitespace after the address: an entry without a name.
        ParseCase{"AddressOnly", "10.0.0.5", Fields("10.0.0.5", ""), true},
        ParseCase{"CommentOnly", "10.0.0.7 n # only a note", Fields("10.0.0.7", "n", "", " only a note"),
                  false},
        ParseCase{"FirstHashStartsTheComment", "10.0.0.8 n a#b#c", Fields("10.0.0.8", "n", "a", "b#c"),
                  false},
        ParseCase{"CommasAndTabs", "10.0.0.9\t\tn\t,,a,, b", Fields("10.0.0.9", "n", "a b"), false},
        ParseCase{"OtherWhitespaceSeparates", "10.0.0.10\vn\fa", Fields("10.0.0.10", "n", "a"), false},
        ParseCase{"LeadingBlankIsNoHostLine", " 10.0.0.2 x y", Fields("", ""), false},
        ParseCase{"CommentLine", "# 10.0.0.3 x", Fields("", ""), false},
        ParseCase{"EmptyLine", "", Fields("", ""), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(HostLineFormat, SeparatorRuleChangesOnlyTheFirstBlankOrTab) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"127.0.0.1 localhost", "127.0.0.1\tlocalhost"},
      {"# hosts file", "#\thosts file"},
      {"10.0.0.1  a b", "10.0.0.1\t a b"},
      {"10.0.0.1\t a b", "10.0.0.1\t a b"},  // a TAB ends the scan unchanged
      {" lead", "\tlead"},
      {"a\vb c", "a\vb\tc"},  // only space and TAB count here
      {"nospace", "nospace"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The rule works on the string in place, so it gets a copy and the input remains for the
    // failure message.
    std::string line = c.in;
    ApplySeparatorRule(line);
    EXPECT_EQ(line, c.out) << c.in;
  }
}

// The first character of a run of separators decides. A space, TAB or comma leaves one space and
// swallows a \v after it, so "a \vb" gives "a b". A \v that comes first is kept and swallows the
// space after it, so "a\v b" gives "a\vb". Separators at either end vanish.
TEST(HostLineFormat, NormaliseAliases) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a,b\t c ,", "a b c"}, {"", ""},           {" \t, ", ""},       {"one", "one"},
      {"a\t\tb", "a b"},      {"a \vb", "a b"},   {"a\v b", "a\vb"},   {",,x,,y,,", "x y"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseAliases(c.in), c.out) << c.in;
}

// Blanks before the address and name are dropped, and the aliases are normalised before they are
// tested for being empty, so " , " adds no field and no TAB. The comment follows '#' unchanged.
// The TAB after the address is written even when the name is empty.
TEST(HostLineFormat, FormatHostLine) {
  const struct {
    HostEntry entry;
    std::string line;
  } cases[] = {
      {Fields("10.0.0.1", "alpha"), "10.0.0.1\talpha"},  // no trailing TAB
      {Fields(" \t10.0.0.1", "  alpha", " b, c\t", " lab"), "10.0.0.1\talpha\tb c\t# lab"},
      {Fields("10.0.0.1", "alpha", "", "note"), "10.0.0.1\talpha\t#note"},
      {Fields("10.0.0.1", "alpha", " , ", ""), "10.0.0.1\talpha"},
      {Fields("10.0.0.1", ""), "10.0.0.1\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHostLine(c.entry), c.line);
}

TEST(HostLineFormat, FormattedLineParsesBackToItsFields) {
  const HostEntry entry = Fields("10.1.2.3", "gate", "gw router", " edge #2");
  EXPECT_EQ(ParseHostLine(FormatHostLine(entry)).entry, entry);
}

// --- load and save ---------------------------------------------------------------

TEST(HostTableLoad, KeepsEveryLineAndListsTheHostLines) {
  HostTable table = TableOf({"# hosts", "127.0.0.1 localhost", "", " 10.0.0.9 indented",
                             "10.0.0.1  alpha  beta,gamma\tdelta  # lab", "10.0.0.5"});
  EXPECT_EQ(LinesOf(table),
            (std::vector<std::string>{"#\thosts", "127.0.0.1\tlocalhost", "", "\t10.0.0.9 indented",
                                      "10.0.0.1\t alpha  beta,gamma\tdelta  # lab", "10.0.0.5"}));
  // Three of the six lines are entries. The indented address is kept as a line but makes no entry,
  // while a bare address does, with an empty name.
  EXPECT_EQ(EntriesOf(table),
            (std::vector<std::string>{"127.0.0.1\tlocalhost", "10.0.0.1\talpha", "10.0.0.5\t"}));
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"beta gamma delta"}));
  EXPECT_EQ(table.EntryLine(0), 1u);
  EXPECT_EQ(table.EntryLine(1), 4u);
  EXPECT_EQ(table.EntryOfLine(3), std::nullopt);
}

TEST(HostTableLoad, OnlyCommentsAndBlankLinesGiveNoEntries) {
  HostTable table = TableOf({"# a comment", "", "#no-space", "  # indented"});
  EXPECT_EQ(table.EntryCount(), 0u);
  // The rule reaches lines that are no entries too. "#no-space" has no blank to change, and of the
  // two leading spaces in the last line only the first becomes a TAB.
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"#\ta comment", "", "#no-space", "\t # indented"}));
}

TEST(HostTableLoad, AliasListIsSortedWithoutRegardToCaseAndKeepsDuplicates) {
  HostTable table = TableOf({"10.0.0.1 a mail", "10.0.0.2 b Gopher", "10.0.0.3 c ftp", "10.0.0.4 d mail",
                             "10.0.0.5 e"});
  // "Gopher" sorts between "ftp" and "mail" despite its capital, both "mail" items stay, and entry
  // e, which has no aliases, adds nothing.
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"ftp", "Gopher", "mail", "mail"}));
}

// The blanks between the aliases and a comment (or the line's end) are no
// part of them, whatever they are; the line itself is kept as it was.
TEST(HostTableLoad, BlanksAfterTheAliasesAreNoPartOfThem) {
  // Every line has a TAB as its first blank, so the separator rule changes nothing and the written
  // lines can be compared with this list directly.
  const std::vector<std::string> file = {"10.0.0.1\ta\tb c\t# x", "10.0.0.2\tb\td \v\t", "10.0.0.3\tc\te,f  #",
                                         "10.0.0.4\td\t \t# only a comment"};
  HostTable table = TableOf(file);
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"b c", "d", "e f"}));
  EXPECT_EQ(table.Aliases(0), "b c");
  EXPECT_EQ(table.Aliases(1), "d");
  // Only blanks stand between the name and the '#', so the aliases are empty and the entry is
  // absent from the alias list above.
  EXPECT_EQ(table.Aliases(3), "");
  // The fourth entry has the name "d" but no aliases. The search looks at alias texts alone and
  // gives the second entry.
  EXPECT_EQ(table.FindEntryByAliases("d"), 1u);
  EXPECT_EQ(LinesOf(table), file);
}

// Fields parted by other white space: the line's first space, which the
// separator rule makes a TAB, may lie inside the aliases; they stay as read.
TEST(HostTableLoad, SeparatorRuleInsideTheAliasesLeavesThemAsRead) {
  HostTable table = TableOf({"10.0.0.1\vone\va b", "10.0.0.2\ftwo\fc,d e"});
  // The \v and \f part the fields but are passed over by the separator rule, so the first space it
  // meets is the one between two aliases. The line gets a TAB there, while the alias text keeps
  // its single space.
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\vone\va\tb", "10.0.0.2\ftwo\fc,d\te"}));
  EXPECT_EQ(table.Aliases(0), "a b");
  EXPECT_EQ(table.Aliases(1), "c d e");
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"a b", "c d e"}));
  // The search text is compared with the normalised aliases, not with the bytes of the line, where
  // a TAB now stands between a and b.
  EXPECT_EQ(table.FindEntryByAliases("a b"), 0u);
  EXPECT_EQ(table.Name(0), "one");
}

// A table with an entry for each of these aliases, in this order, lists
// them as a plain stable sort without regard to case does.
void ExpectAliasListIsAStableCaseBlindSort(const std::vector<std::string>& aliases) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    // Address and name are numbered only to make the lines differ. The aliases must be non-empty
    // and in normal form already, because the expected list below is made from them as they are
    // given.
    lines.push_back("10.1." + std::to_string(i) + "\th" + std::to_string(i) + "\t" + aliases[i]);
  }
  std::vector<std::string> expected = aliases;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return platform::ascii::LessNoCase(a, b); });
  EXPECT_EQ(AliasListOf(TableOf(lines)), expected);
}

// Long shared beginnings, case, lengths around the four-byte steps of the
// sort at load, bytes above 127: the order of a plain stable sort.
TEST(HostTableLoad, AliasListOrderAtLoadIsThatOfAStableCaseBlindSort) {
  // Bytes E9 and C9 differ by 32, as the two cases of an ASCII letter do, so a comparison that
  // folded too much would take those two texts for equal. The texts beginning with "t1" put a
  // space where others have a digit, which tests the order at the end of a first word.
  const std::vector<std::string> aliases = {
      "www.ads.example.net", "WWW.ads.example.net", "www.ads.example.ne", "www.ads.example.net2",
      "www.ads", "www.", "www", "ww", "WWW.ADS.EXAMPLE.NET", "abcd", "abcdefgh", "ABCDEFGH", "abcdefg",
      "abc\xE9", "abc\xC9", "a", "A", "zz top", "zz", "Zz", "mail", "www.ads.example.net", "t1 w1",
      "t10 w10", "t100 w100", "t1000 w1000", "t101 w101", "t2 w2"};
  ExpectAliasListIsAStableCaseBlindSort(aliases);
}

// Enough aliases that the load sorts them in counting passes, drawn from few
// letters of both cases so that long runs share their first bytes, several
// levels deep, and equal texts in either case keep their file order.
TEST(HostTableLoad, AliasListOfManyLinesIsThatOfAStableCaseBlindSort) {
  std::vector<std::string> aliases;
  // A fixed seed gives the same 6000 aliases on every run, so a failure can be repeated.
  uint32_t seed = 12345;
  // The product wraps modulo 2^32, which is well defined for an unsigned type. The upper 16 bits
  // are used because the low bits of such a generator repeat after a short period.
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  const char letters[] = "aAbB.";
  for (int i = 0; i < 6000; ++i) {
    std::string alias;
    const std::size_t length = 1 + next() % 14;
    // The remainder by 5 picks one of the five characters and leaves out the NUL that ends the
    // array.
    for (std::size_t k = 0; k < length; ++k) alias += letters[next() % 5];
    if (alias.front() == '.') alias.front() = 'a';
    // About one alias in seven gets a second word, from " w0" to " w49". A single space between
    // words is the normal form, so the expected list still needs no normalising.
    if (next() % 7 == 0) alias += " w" + std::to_string(next() % 50);
    aliases.push_back(alias);
  }
  ExpectAliasListIsAStableCaseBlindSort(aliases);
}

// Aliases not written in their normal form are normalised at the load, and
// again when the line comes back as edited text (a deleted entry put back),
// as NormaliseAliases does.
TEST(HostTableLoad, AliasesAreNormalisedAtTheLoadAndWhenPutBack) {
  const std::string typed[] = {"a,b\t c ,", " \t, ",  "a\t\tb", "a \vb",  "a\v b",     ",,x,,y,,",
                               "one,two",     "x  y ", "p,\fq", "\v,lead", "tail\v", "m , n\t,\to"};
  for (const std::string& text : typed) {
    // The text stands directly before the '#', so its trailing separators are tested as well. The
    // first blank of the line is a TAB, which means the load leaves the line as it is and it can
    // serve as the expected text later.
    const std::string line = "10.0.0.9\thost " + text + "# note";
    HostTable table = TableOf({"10.0.0.1\tfirst", line});
    ASSERT_EQ(table.EntryCount(), 2u);
    const std::string wanted = NormaliseAliases(text);
    EXPECT_EQ(table.Aliases(1), wanted) << text;
    EXPECT_EQ(table.Line(1), "10.0.0.9\thost " + text + "# note") << text;
    RecordingUser user;
    // The line that was put back is deleted again in the next round, so an entry made from edited
    // text has to behave like one made by the load.
    for (int round = 0; round < 3; ++round) {
      const auto deleted = table.Delete(1, user);
      ASSERT_TRUE(deleted) << text;
      table.PutBack(deleted->removed);
      EXPECT_EQ(table.Aliases(1), wanted) << text;
      EXPECT_EQ(table.Line(1), line) << text;
    }
  }
}

class HostsFileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
  // directory.
  void SetUp() override { ASSERT_TRUE(scratch_.Made()); }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& bytes) { orv_test::PutFile(dir_ / name, bytes); }
  // A file that cannot be read gives an empty string, which then fails the comparison with the
  // expected bytes.
  std::string Read(const char* name) { return orv_test::ReadFile(dir_ / name).value_or(""); }
  // Must stay declared before dir_. Members are initialised in the order of their declaration, and
  // dir_ takes its path from this one.
  orv_test::ScratchDir scratch_{"orv-hosts"};
  fs::path dir_ = scratch_.Path();
};

// A line whose text ends in a CR (a file ending in a bare CR) survives a move
// through the table and a save and load: before a lone LF the CR would read
// back as part of the line end.
TEST_F(HostsFileTest, ALineEndingInCrReadsBackAsItWas) {
  Write("hosts", "10.0.0.1 one\n10.0.0.2 two\r");
  HostTable table;
  ASSERT_TRUE(table.LoadFile(PathOf("hosts")));
  RecordingUser user;
  // Entry 1 is the line with the CR. Deleting it and putting it back takes its text out of the
  // table and in again, which must lose neither the CR nor the line's place at the end.
  auto deletion = table.Delete(1, user);
  ASSERT_TRUE(deletion.has_value());
  table.PutBack(deletion->removed);
  table.Add(0, {"10.0.0.3", "three", "", ""}, user);
  ASSERT_TRUE(platform::WriteFileAtomic(PathOf("hosts"), table.FileBytes()));
  HostTable again;
  ASSERT_TRUE(again.LoadFile(PathOf("hosts")));
  // Checked before the loop, so that every index is valid in both tables and an extra line made by
  // a misread CR is noticed.
  ASSERT_EQ(again.LineCount(), table.LineCount());
  for (std::size_t i = 0; i < table.LineCount(); ++i) EXPECT_EQ(again.Line(i), table.Line(i)) << i;
}

TEST_F(HostsFileTest, RealisticFileComesBackAsItWasApartFromTheSeparatorRule) {
  const std::string longComment = "# " + std::string(198, 'c');  // 200 characters
  // The first blank is a TAB, so this line of 190 characters must come back byte for byte.
  const std::string longEntry = "10.0.0.50\tlongname\t#" + std::string(170, 'x');
  const std::string original =
      "# Host table of the lab\r\n"
      "#\r\n"
      "127.0.0.1\tlocalhost loopback\r\n"
      "\r\n"
      "10.0.0.1  alpha  beta,gamma\tdelta  # lab\r\n"
      "10.0.0.2\tbravo\t# printer room\r\n"
      "   # indented note\r\n"
      "10.0.0.3 charlie charlie.lab.example\n" +  // a lone LF is accepted
      longComment + "\r\n" + longEntry + "\r\n" + "10.0.0.4 delta";  // no line end at the end
  Write("hosts", original);

  HostTable table;
  ASSERT_TRUE(table.LoadFile(PathOf("hosts")));
  EXPECT_EQ(table.LineCount(), 11u);
  // The eleven lines are six host lines, four lines that start with '#' or an indented '#', and
  // one empty line.
  EXPECT_EQ(table.EntryCount(), 6u);
  // The space after '#' is the first blank in the line, so the rule changes that one character and
  // the length stays at 200.
  EXPECT_EQ(table.Line(8), longComment.substr(0, 1) + "\t" + longComment.substr(2));
  EXPECT_EQ(table.Line(9), longEntry);
  EXPECT_EQ(table.EntryFields(4).entry.comment, std::string(170, 'x'));

  ASSERT_TRUE(platform::WriteFileAtomic(PathOf("hosts"), table.FileBytes()));
  const std::string expected =
      "#\tHost table of the lab\r\n"
      "#\r\n"
      "127.0.0.1\tlocalhost loopback\r\n"
      "\r\n"
      "10.0.0.1\t alpha  beta,gamma\tdelta  # lab\r\n"
      "10.0.0.2\tbravo\t# printer room\r\n"
      "\t  # indented note\r\n"
      "10.0.0.3\tcharlie charlie.lab.example\n" +  // each line keeps its own end
      ("#\t" + std::string(198, 'c')) + "\r\n" + longEntry + "\r\n" + "10.0.0.4\tdelta";
  EXPECT_EQ(Read("hosts"), expected);

  // A second round changes nothing more.
  ASSERT_TRUE(table.LoadFile(PathOf("hosts")));
  EXPECT_EQ(LinesOf(table).size(), 11u);
  ASSERT_TRUE(platform::WriteFileAtomic(PathOf("hosts"), table.FileBytes()));
  EXPECT_EQ(Read("hosts"), expected);
  EXPECT_EQ(table.Line(9), longEntry);
}

// A Save writes the pieces as they are held: together they are the file's
// bytes, and a write that fails stops them.
TEST_F(HostsFileTest, PiecesMakeTheFileBytesAndStopAtAFailedWrite) {
  // Mixes the cases a writer must keep apart: CR LF, a lone LF, a text that itself ends in CR
  // before its CR LF, and a last line without an end.
  Write("hosts", "# lab\r\n10.0.0.1  alpha beta\r\n10.0.0.2\tbravo\r\r\n10.0.0.3 charlie\nlast line");
  HostTable table;
  ASSERT_TRUE(table.LoadFile(PathOf("hosts")));
  RecordingUser user;
  // Puts a new line among the loaded ones, so the pieces have to cover both kinds of text in the
  // right order.
  ASSERT_TRUE(table.Add(1, {"10.0.0.9", "nine", "n9", "added"}, user));
  std::string pieces;
  int count = 0;
  EXPECT_TRUE(table.WriteBytes([&](std::string_view piece) {
    pieces += piece;
    ++count;
    return true;
  }));
  EXPECT_EQ(pieces, table.FileBytes());
  // The first two lines take 7 and 22 bytes with their line ends, which makes 29.
  EXPECT_EQ(pieces.substr(0, 29), "#\tlab\r\n10.0.0.1\t alpha beta\r\n");
  int calls = 0;
  // The callback accepts two pieces and refuses the third. WriteBytes must then return false
  // without calling it a fourth time.
  EXPECT_FALSE(table.WriteBytes([&](std::string_view) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3);
  // A full write needs more than three pieces, so the stop at the third was an early one and not
  // simply the end of the table.
  EXPECT_GT(count, 3);
}

TEST_F(HostsFileTest, UnreadableFileLeavesTheTableAsItWas) {
  HostTable table = TableOf({"10.0.0.1 a", "10.0.0.2 b"});
  EXPECT_FALSE(table.LoadFile(PathOf("missing")));
  // A directory under the file's name is there but cannot be read as a file, a different failure
  // from the missing one above.
  fs::create_directory(dir_ / "hosts");
  EXPECT_FALSE(table.LoadFile(PathOf("hosts")));
  EXPECT_EQ(EntriesOf(table), (std::vector<std::string>{"10.0.0.1\ta", "10.0.0.2\tb"}));
}

// --- add, edit, delete ---------------------------------------------------------

TEST(HostTableAdd, GoesAfterTheSelectedEntryAndItsLine) {
  HostTable table = TableOf({"# top", "127.0.0.1 localhost", "# between", "10.0.0.2 pc", "# end"});
  RecordingUser user;
  const auto change = table.Add(1, Fields("10.0.0.3", "new"), user);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->entry, 2u);
  EXPECT_EQ(change->line, 4u);
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"#\ttop", "127.0.0.1\tlocalhost", "#\tbetween",
                                                      "10.0.0.2\tpc", "10.0.0.3\tnew", "#\tend"}));
  EXPECT_EQ(EntriesOf(table),
            (std::vector<std::string>{"127.0.0.1\tlocalhost", "10.0.0.2\tpc", "10.0.0.3\tnew"}));
}

TEST(HostTableAdd, WithoutSelectionGoesToTheTopOfTheFile) {
  HostTable table = TableOf({"# top", "10.0.0.2 pc"});
  RecordingUser user;
  const auto change = table.Add(std::nullopt, Fields("10.0.0.3", "new", "n1,n2", " note"), user);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->entry, 0u);
  EXPECT_EQ(change->line, 0u);
  // The position of the new item in the sorted alias list, not in the table. It is 0 here because
  // the list was empty.
  EXPECT_EQ(change->aliasAdded, 0u);
  EXPECT_EQ(table.Line(0), "10.0.0.3\tnew\tn1 n2\t# note");
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"n1 n2"}));
  ExpectEntriesTiedToLines(table);
}

TEST(HostTableAdd, RefusalsLeaveEverythingAsItWas) {
  const std::vector<std::string> file = {"10.0.0.1 alpha beta", "0x0a.1.1.1 hexed"};
  const struct {
    const char* name;
    HostEntry fields;
    bool addDuplicateName;
    std::vector<std::string> told;
  } cases[] = {
      {"bad address is silent", Fields("10.0.0.256", "x"), true, {}},
      {"same address", Fields(" 10.0.0.1", "other"), true, {"duplicate address 10.0.0.1"}},
      {"same address other case", Fields("0X0A.1.1.1", "other"), true,
       {"duplicate address 0X0A.1.1.1"}},
      {"name with a leading dot", Fields("10.0.0.2", ".bad"), true, {"name: leading dot"}},
      {"name with a blank", Fields("10.0.0.2", " my pc"), true, {"name: blank"}},
      {"same name, No", Fields("10.0.0.2", " ALPHA"), false, {"duplicate name ALPHA"}},
      // A line break or NUL in any field would make lines nobody typed.
      {"LF in the name", Fields("10.0.0.2", "a\n10.6.6.6 evil"), true, {"line break"}},
      {"CR in the address", Fields("10.0.0.2\r", "x"), true, {"line break"}},
      {"LF in the aliases", Fields("10.0.0.2", "x", "y\n10.6.6.6 z"), true, {"line break"}},
      {"CR LF in the comment", Fields("10.0.0.2", "x", "", " a\r\n10.6.6.6 z"), true, {"line break"}},
      {"NUL in the comment", Fields("10.0.0.2", "x", "", std::string(" a\0b", 4)), true, {"line break"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostTable table = TableOf(file);
    RecordingUser user;
    user.addDuplicateName = c.addDuplicateName;
    EXPECT_FALSE(table.Add(0, c.fields, user));
    EXPECT_EQ(user.told, c.told);
    // The expected lines are the file after the separator rule, the state the table had before the
    // refused Add.
    EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\talpha beta", "0x0a.1.1.1\thexed"}));
    EXPECT_EQ(table.EntryCount(), 2u);
    EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"beta"}));
  }
}

TEST(HostTableAdd, SameNameIsAddedAfterYes) {
  HostTable table = TableOf({"10.0.0.1 alpha"});
  RecordingUser user;
  ASSERT_TRUE(table.Add(0, Fields("10.0.0.2", "Alpha"), user));
  EXPECT_EQ(user.told, (std::vector<std::string>{"duplicate name Alpha"}));
  // The new name is stored as typed, with its capital, although it counted as equal to "alpha" in
  // the check.
  EXPECT_EQ(EntriesOf(table), (std::vector<std::string>{"10.0.0.1\talpha", "10.0.0.2\tAlpha"}));
}

TEST(HostTableEdit, ReplacesTheEntryAndItsLineWithoutDuplicateChecks) {
  HostTable table = TableOf({"10.0.0.1  alpha  beta,gamma\tdelta  # lab", "10.0.0.2 bravo"});
  RecordingUser user;
  // Unchanged fields store the line in the console's own form.
  auto change = table.Edit(0, Fields("10.0.0.1", "alpha", "beta gamma delta", " lab"), user);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->kind, HostTableChange::Kind::kReplaced);
  // The line is built anew from its fields, so the double blanks and the comma of the loaded text
  // are gone.
  EXPECT_EQ(table.Line(0), "10.0.0.1\talpha\tbeta gamma delta\t# lab");
  // An existing address and name are taken without a question.
  change = table.Edit(1, Fields("10.0.0.1", "ALPHA", "zulu"), user);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->aliasAdded, 1u);
  // The first entry already has this address and, but for case, this name. Add would have reported
  // them, but Edit takes both silently.
  EXPECT_TRUE(user.told.empty());
  EXPECT_EQ(table.Line(1), "10.0.0.1\tALPHA\tzulu");
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"beta gamma delta", "zulu"}));
  // Dropping the aliases takes them out of the alias list.
  change = table.Edit(0, Fields("10.0.0.1", "alpha"), user);
  ASSERT_TRUE(change);
  // The item's position before it was taken out. By then the list no longer holds its text, which
  // is why the change carries that separately.
  EXPECT_EQ(change->aliasRemoved, 0u);
  EXPECT_EQ(change->aliasRemovedText, "beta gamma delta");
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"zulu"}));
}

TEST(HostTableEdit, WithoutSelectionAppendsAtTheEnds) {
  HostTable table = TableOf({"10.0.0.1 a", "# last line"});
  RecordingUser user;
  // With nothing selected, Edit adds a line at the bottom, where Add would put it at the top. The
  // change is accordingly of the inserted kind, not the replaced one.
  const auto change = table.Edit(std::nullopt, Fields("10.0.0.2", "b"), user);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->kind, HostTableChange::Kind::kInserted);
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\ta", "#\tlast line", "10.0.0.2\tb"}));
  EXPECT_EQ(EntriesOf(table), (std::vector<std::string>{"10.0.0.1\ta", "10.0.0.2\tb"}));
}

TEST(HostTableEdit, FailedChecksChangeNothing) {
  HostTable table = TableOf({"10.0.0.1 a x"});
  RecordingUser user;
  EXPECT_FALSE(table.Edit(0, Fields("1..2.3", "b"), user));
  // An address with an empty part is refused without a message, as an invalid one is in Add.
  EXPECT_TRUE(user.told.empty());
  EXPECT_FALSE(table.Edit(0, Fields("10.0.0.2", "b c"), user));
  EXPECT_EQ(user.told, (std::vector<std::string>{"name: blank"}));
  EXPECT_FALSE(table.Edit(0, Fields("10.0.0.2", "b", "", "x\n10.6.6.6 evil"), user));
  // The same user serves all three edits, so its list has grown by one message since the check
  // before.
  EXPECT_EQ(user.told, (std::vector<std::string>{"name: blank", "line break"}));
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\ta x"}));
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"x"}));
}

TEST(HostTableDelete, LocalhostAndEverythingThatBeginsLikeItIsProtected) {
  const struct {
    const char* address;
    bool protectedEntry;
  } cases[] = {{"127.0.0.1", true}, {"127.0.0.10", true}, {"127.0.0.100", true}, {"127.0.1.1", false},
               {"10.127.0.1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // The tested address is the second entry, so the protection is seen to follow from the address
    // and not from a place at the top.
    HostTable table = TableOf({"10.0.0.9 first", std::string(c.address) + " lo"});
    RecordingUser user;
    const auto deletion = table.Delete(1, user);
    EXPECT_EQ(deletion.has_value(), !c.protectedEntry);
    EXPECT_EQ(user.told, c.protectedEntry ? std::vector<std::string>{"localhost"}
                                          : std::vector<std::string>{});
    EXPECT_EQ(table.EntryCount(), c.protectedEntry ? 2u : 1u);
  }
}

TEST(HostTableDelete, SelectsTheFollowingEntryOrElseTheNewLastOne) {
  // After a delete the following entry has taken over the number, so deleting 1 of 3 selects 1
  // again. Deleting the last, 2 of 3, selects 1, the new last one. When the only entry goes, there
  // is nothing to select.
  const struct {
    std::size_t entries, deleted;
    std::optional<std::size_t> selected;
  } cases[] = {{3, 0, 0}, {3, 1, 1}, {3, 2, 1}, {2, 1, 0}, {1, 0, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.entries << " entries, delete " << c.deleted);
    std::vector<std::string> file;
    // Every entry has the name "h", which a load accepts without a question; only an Add asks
    // about duplicates.
    for (std::size_t i = 0; i < c.entries; ++i) file.push_back("10.0.0." + std::to_string(i + 1) + " h");
    HostTable table = TableOf(file);
    RecordingUser user;
    const auto deletion = table.Delete(c.deleted, user);
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->select, c.selected);
  }
}

TEST(HostTableDelete, RemovesTheLineTheEntryAndItsAliasItem) {
  // The three alias texts are equal but for case. The delete has to take out the item of its own
  // entry, "Mail", and not an equal neighbour.
  HostTable table = TableOf({"10.0.0.1 a mail", "# note", "10.0.0.2 b Mail", "10.0.0.3 c mail"});
  RecordingUser user;
  const auto deletion = table.Delete(1, user);
  ASSERT_TRUE(deletion);
  EXPECT_EQ(deletion->removed.line, 2u);
  // The text as the table held it, with the TAB from the separator rule, not the text first
  // loaded.
  EXPECT_EQ(deletion->removed.lineText, "10.0.0.2\tb Mail");
  EXPECT_EQ(deletion->change.aliasRemovedText, "Mail");
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\ta mail", "#\tnote", "10.0.0.3\tc mail"}));
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"mail", "mail"}));
  ExpectEntriesTiedToLines(table);
  EXPECT_FALSE(table.Delete(std::nullopt, user));
  // Two entries are left, so 7 is beyond the end. Like a missing selection, it is refused without
  // a change.
  EXPECT_FALSE(table.Delete(7, user));
}

// Two lines with the same address: each entry keeps its own line.
TEST(HostTableSameAddress, EditAndDeleteOfTheSecondLeaveTheFirstAlone) {
  const std::vector<std::string> file = {"10.0.0.1 first one", "# between", "10.0.0.1 second two"};
  RecordingUser user;
  HostTable table = TableOf(file);
  ASSERT_TRUE(table.Edit(1, Fields("10.0.0.1", "renamed"), user));
  EXPECT_EQ(LinesOf(table),
            (std::vector<std::string>{"10.0.0.1\tfirst one", "#\tbetween", "10.0.0.1\trenamed"}));
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"one"}));

  // Starts again from the file, so the delete is tested on its own and not after the edit.
  table = TableOf(file);
  ASSERT_TRUE(table.Delete(1, user));
  EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"10.0.0.1\tfirst one", "#\tbetween"}));
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"one"}));
  EXPECT_EQ(table.EntryFields(0).entry.name, "first");
}

TEST(HostTablePutBack, ReturnsTheLineExactlyWhereItWas) {
  HostTable table = TableOf({"127.0.0.1 localhost", "# a", "10.0.0.2   spaced  x,y  # keep", "# b",
                             "10.0.0.3 c"});
  // Taken from the table rather than from the input, because the separator rule has already
  // changed some of the lines.
  const std::vector<std::string> before = LinesOf(table);
  RecordingUser user;
  const auto deletion = table.Delete(1, user);
  ASSERT_TRUE(deletion);
  // The removed line goes back as text and is not formatted anew, so its double blanks and the
  // comma in "x,y" survive, although the alias list shows "x y".
  const HostTableChange change = table.PutBack(deletion->removed);
  EXPECT_EQ(change.entry, 1u);
  EXPECT_EQ(change.line, 2u);
  EXPECT_EQ(LinesOf(table), before);
  EXPECT_EQ(AliasListOf(table), (std::vector<std::string>{"x y"}));
  ExpectEntriesTiedToLines(table);
}

TEST(HostTableFind, LinesAroundAndAliases) {
  HostTable table = TableOf({"# 0", "10.0.0.1 a x y", "# 2", "10.0.0.2 b X Y", "10.0.0.3 c x y", "# 5"});
  EXPECT_EQ(table.FirstEntryAfterLine(0), 0u);
  EXPECT_EQ(table.FirstEntryAfterLine(1), 1u);
  EXPECT_EQ(table.FirstEntryAfterLine(5), std::nullopt);
  EXPECT_EQ(table.LastEntryBeforeLine(2), 0u);
  EXPECT_EQ(table.LastEntryBeforeLine(1), std::nullopt);
  // The first entry whose aliases are exactly the text.
  EXPECT_EQ(table.FindEntryByAliases("x y"), 0u);
  // The alias list sorts "x y" and "X Y" as equal, but this search tells them apart by case.
  // HasName below does not.
  EXPECT_EQ(table.FindEntryByAliases("X Y"), 1u);
  EXPECT_EQ(table.FindEntryByAliases("x"), std::nullopt);
  EXPECT_TRUE(table.HasAddress("10.0.0.3"));
  EXPECT_TRUE(table.HasName("B"));
  EXPECT_FALSE(table.HasName("d"));
}

// --- a table of several chunks against a plain model -------------------------

// The table as plain vectors: every line's text, the model's own key of the
// entry on it (or none), and the alias list as keys, kept the way the page
// shows it: a stable case-blind order, a new item after those equal to it.
class PlainHostTable {
 public:
  struct Line {
    std::string text;
    // The key stays with its line when lines above it come or go, unlike the entry's number, which
    // is counted afresh from the lines.
    std::optional<int> entry;
  };
  std::vector<Line> lines;
  std::vector<int> aliasOrder;

  // Keeps each text as given and applies no separator rule, so the caller must pass lines in the
  // form the table holds them.
  explicit PlainHostTable(const std::vector<std::string>& file) {
    for (const std::string& text : file) {
      std::optional<int> key;
      if (IsHostLine(text)) key = Keep(text);
      lines.push_back({text, key});
    }
    // The keys are first collected in file order. The stable sort after this keeps that order
    // among texts that are equal without regard to case.
    for (const Line& line : lines) {
      if (line.entry && !aliasesOf_[*line.entry].empty()) aliasOrder.push_back(*line.entry);
    }
    std::stable_sort(aliasOrder.begin(), aliasOrder.end(), [&](int a, int b) {
      return platform::ascii::LessNoCase(aliasesOf_[a], aliasesOf_[b]);
    });
  }

  // Element e is the line of entry e. The list is built on each call, so one fetched before an
  // insert or remove no longer fits the model.
  std::vector<std::size_t> EntryLines() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].entry) out.push_back(i);
    }
    return out;
  }
  bool HasAddress(std::string_view address) const { return HasField(address, true); }
  bool HasName(std::string_view name) const { return HasField(name, false); }

  // The text must be a host line, since the new line gets a key in any case. A line number equal
  // to the number of lines appends.
  void Insert(std::size_t line, const std::string& text) {
    const int key = Keep(text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), Line{text, key});
    InsertAlias(key);
  }
  void Replace(std::size_t line, const std::string& text) {
    const int key = *lines[line].entry;
    // The key has to leave the order before its aliases change: the search in InsertAlias relies
    // on a sorted list, and a key left in place under a new text would break that. An edited entry
    // thus lands behind its equals even if its aliases are unchanged.
    std::erase(aliasOrder, key);
    lines[line].text = text;
    aliasesOf_[key] = ParseHostLine(text).entry.aliases;
    InsertAlias(key);
  }
  void Remove(std::size_t line) {
    // Done first, because the key is read from the line that the next step erases.
    std::erase(aliasOrder, *lines[line].entry);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
  }
  std::vector<std::string> AliasList() const {
    std::vector<std::string> out;
    for (const int key : aliasOrder) out.push_back(aliasesOf_.at(key));
    return out;
  }

 private:
  int Keep(const std::string& text) {
    aliasesOf_[nextKey_] = ParseHostLine(text).entry.aliases;
    // Keys count up and are not given out twice, so a line put back gets a new key and is inserted
    // like any new one.
    return nextKey_++;
  }
  bool HasField(std::string_view text, bool address) const {
    for (const Line& line : lines) {
      if (!line.entry) continue;
      // Splits the line at every search instead of keeping an index, so the answer cannot lag
      // behind an edit.
      const HostLineParts parts = SplitHostLine(line.text);
      if (platform::ascii::EqualNoCase(address ? parts.address : parts.name, text)) return true;
    }
    return false;
  }
  void InsertAlias(int key) {
    const std::string& aliases = aliasesOf_[key];
    if (aliases.empty()) return;
    // upper_bound gives the place after the last equal item: with "ftp", "mail", "www" in the
    // list, "Mail" goes between "mail" and "www". The comparison receives the new text first and a
    // key from the list second.
    const auto at = std::upper_bound(aliasOrder.begin(), aliasOrder.end(), aliases, [&](const std::string& a, int other) {
      return platform::ascii::LessNoCase(a, aliasesOf_[other]);
    });
    aliasOrder.insert(at, key);
  }
  std::map<int, std::string> aliasesOf_;
  int nextKey_ = 0;
};

void ExpectSameAs(const HostTable& table, const PlainHostTable& model) {
  // Comes first so that the loop stays within the table. A failed ASSERT leaves only this
  // function, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_EQ(table.LineCount(), model.lines.size());
  for (std::size_t i = 0; i < model.lines.size(); ++i) {
    ASSERT_EQ(table.Line(i), model.lines[i].text) << "line " << i;
    ASSERT_EQ(table.EntryOfLine(i).has_value(), model.lines[i].entry.has_value()) << "line " << i;
  }
  const std::vector<std::size_t> entryLines = model.EntryLines();
  ASSERT_EQ(table.EntryCount(), entryLines.size());
  for (std::size_t e = 0; e < entryLines.size(); ++e) {
    ASSERT_EQ(table.EntryLine(e), entryLines[e]) << "entry " << e;
    ASSERT_EQ(table.EntryOfLine(entryLines[e]), e) << "entry " << e;
  }
  // The order counts as well as the content: equal texts in a wrong order fail here wherever their
  // case differs.
  ASSERT_EQ(AliasListOf(table), model.AliasList());
}

// Thousands of lines, so the lines and the alias list span several chunks;
// random adds, edits, deletes and put-backs from a small pool of addresses
// and names, so duplicates (in any case) come and go, and removed lines'
// ids are reused.
TEST(HostTableLarge, AgreesWithAPlainModelUnderRandomEdits) {
  std::mt19937 random(15);
  // Gives 0 to n - 1. The argument must not be 0.
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // Two of the seven texts are empty, so entries without aliases are common, and "mail" and "Mail"
  // compete for places in the case-blind order.
  const std::vector<std::string> aliasPool = {"", "", "mail", "Mail", "b c", "www", "a"};
  std::vector<std::string> file = {"#\thosts", "127.0.0.1\tlocalhost"};
  // The loop ends at exactly 3000 lines: the two above, 74 block comments and 2924 host lines, h0
  // to h2923.
  for (std::size_t i = 0; file.size() < 3000; ++i) {
    if (i % 40 == 0) file.push_back("#\tblock " + std::to_string(i));
    std::string line = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250) + "\th" + std::to_string(i);
    const std::string& aliases = aliasPool[i % aliasPool.size()];
    if (!aliases.empty()) line += "\t" + aliases;
    file.push_back(line);
  }
  HostTable table = TableOf(file);
  PlainHostTable model(file);
  ASSERT_NO_FATAL_FAILURE(ExpectSameAs(table, model));
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::size_t entries = model.EntryLines().size();
    std::optional<std::size_t> selected;
    // About one step in eight has no selection, so that path of Add, Edit and Delete is taken too.
    if (entries > 0 && pick(8) != 0) selected = pick(entries);
    // The file uses 0 to 11 as the third number. Picking from 14 values therefore makes many
    // addresses duplicates and leaves others free.
    std::string address = "10.1." + std::to_string(pick(14)) + "." + std::to_string(pick(250));
    std::string name = (pick(3) == 0 ? "H" : "h") + std::to_string(pick(3500));
    const HostEntry fields = Fields(address, name, aliasPool[pick(aliasPool.size())], pick(4) == 0 ? " note" : "");
    const std::string text = FormatHostLine(fields);
    // The fields of the selected entry, which an edit or delete may free.
    HostLineParts before;
    if (selected) before = SplitHostLine(model.lines[model.EntryLines()[*selected]].text);
    // Own copies, because the operation below may change or remove the line they were read from,
    // and they are searched for afterwards.
    const std::string beforeAddress(before.address), beforeName(before.name);
    RecordingUser user;
    switch (pick(3)) {
      case 0: {
        // Both questions are put to the model before the Add, since afterwards the new entry
        // itself would be found.
        const bool duplicateAddress = model.HasAddress(address);
        const bool duplicateName = model.HasName(name);
        const auto change = table.Add(selected, fields, user);
        ASSERT_EQ(change.has_value(), !duplicateAddress);
        std::vector<std::string> told;
        if (duplicateAddress) told.push_back("duplicate address " + address);
        // The address is checked first, and its refusal ends the Add before the question about the
        // name comes up.
        if (!duplicateAddress && duplicateName) told.push_back("duplicate name " + name);
        ASSERT_EQ(user.told, told);
        if (change) model.Insert(selected ? model.EntryLines()[*selected] + 1 : 0, text);
        break;
      }
      case 1: {
        // Has to succeed each time: the fields made above are well formed, and an edit does not
        // object to duplicates.
        ASSERT_TRUE(table.Edit(selected, fields, user));
        if (selected) {
          model.Replace(model.EntryLines()[*selected], text);
        } else {
          model.Insert(model.lines.size(), text);
        }
        break;
      }
      default: {
        const auto deletion = table.Delete(selected, user);
        const bool localhost = selected && *selected == 0;
        ASSERT_EQ(deletion.has_value(), selected.has_value() && !localhost);
        // Leaves the switch only. The comparison after it still runs and shows that the refused
        // delete changed nothing.
        if (!deletion) break;
        // Fetched before the removal, because afterwards the same entry number belongs to another
        // line, or to none.
        const std::size_t line = model.EntryLines()[*selected];
        ASSERT_EQ(deletion->removed.lineText, model.lines[line].text);
        model.Remove(line);
        if (pick(3) == 0) {
          table.PutBack(deletion->removed);
          // The put-back line returns to its old place among the lines, but in the alias list it
          // goes behind all items equal to it.
          model.Insert(line, deletion->removed.lineText);
        }
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameAs(table, model));
    // The duplicate searches find what is there and nothing that has gone.
    EXPECT_EQ(table.HasAddress(beforeAddress), model.HasAddress(beforeAddress));
    EXPECT_EQ(table.HasName(beforeName), model.HasName(beforeName));
    const std::vector<std::size_t> entryLines = model.EntryLines();
    for (int probe = 0; probe < 30; ++probe) {
      // Thirty random entries a step are searched instead of all of them, which keeps 400 steps
      // over thousands of lines short.
      const HostLineParts parts = SplitHostLine(model.lines[entryLines[pick(entryLines.size())]].text);
      ASSERT_TRUE(table.HasAddress(parts.address)) << parts.address;
      ASSERT_TRUE(table.HasName(parts.name)) << parts.name;
    }
  }
  EXPECT_EQ(LinesOf(table), [&] {
    std::vector<std::string> lines;
    for (const auto& line : model.lines) lines.push_back(line.text);
    return lines;
  }());
}

// The indexes made a slice at a time after each load, with edits, deletes
// and put-backs (which search nothing) among the slices, on hashed, linked
// and not yet hashed lines: the first searches then find what is there.
TEST(HostTableLarge, IndexSlicesAmongEditsFindWhatIsThere) {
  std::mt19937 random(23);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<std::string> file = {"127.0.0.1\tlocalhost"};
  for (std::size_t i = 0; file.size() < 2000; ++i) {
    if (i % 30 == 0) file.push_back("# block " + std::to_string(i));
    // Every second line has a space as its separator, so the load rewrites about half of the host
    // lines and leaves the others as they are.
    file.push_back("10.2." + std::to_string(i / 250) + "." + std::to_string(i % 250) + (i % 2 ? " " : "\t") +
                   "n" + std::to_string(i));
  }
  PlainHostTable model(file);
  for (int load = 0; load < 4; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    std::vector<std::string> lines;
    // From the second round on, these are the lines left by the edits before, so each load starts
    // from a different file.
    for (const auto& line : model.lines) lines.push_back(line.text);
    HostTable table = TableOf(lines);
    model = PlainHostTable(LinesOf(table));  // the separator rule applied
    std::vector<std::string> gone;  // addresses and names edited or deleted away
    RecordingUser user;
    for (int step = 0; step < 60; ++step) {
      // On about a third of the steps a slice of 1 to 150 is asked for, so edits fall before,
      // between and after slices.
      if (pick(3) == 0) table.IndexSome(1 + pick(150));
      const std::vector<std::size_t> entryLines = model.EntryLines();
      const std::size_t entry = 1 + pick(entryLines.size() - 1);  // never localhost
      const HostLineParts before = SplitHostLine(model.lines[entryLines[entry]].text);
      gone.emplace_back(before.address);
      gone.emplace_back(before.name);
      if (pick(2) == 0) {
        const HostEntry fields = Fields("10.3." + std::to_string(load) + "." + std::to_string(step),
                                        "E" + std::to_string(load * 100 + step));
        ASSERT_TRUE(table.Edit(entry, fields, user));
        model.Replace(entryLines[entry], FormatHostLine(fields));
      } else {
        const auto deletion = table.Delete(entry, user);
        ASSERT_TRUE(deletion);
        model.Remove(entryLines[entry]);
        if (pick(3) == 0) {
          table.PutBack(deletion->removed);
          model.Insert(entryLines[entry], deletion->removed.lineText);
        }
      }
    }
    // Compares lines, entries and aliases without searching for an address or name, so the
    // searches below are the first ones after the load.
    ASSERT_NO_FATAL_FAILURE(ExpectSameAs(table, model));
    for (const std::string& text : gone) {
      // Compared with the model rather than expected to fail, since a deleted line that was put
      // back is in this list but can be found again.
      ASSERT_EQ(table.HasAddress(text), model.HasAddress(text)) << text;
      ASSERT_EQ(table.HasName(text), model.HasName(text)) << text;
    }
    for (std::size_t line : model.EntryLines()) {
      const HostLineParts parts = SplitHostLine(model.lines[line].text);
      ASSERT_TRUE(table.HasAddress(parts.address)) << parts.address;
      ASSERT_TRUE(table.HasName(parts.name)) << parts.name;
    }
    EXPECT_FALSE(table.HasAddress("10.9.9.9"));
  }
}

}  // namespace
}  // namespace stackconf
