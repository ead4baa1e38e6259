// The resolver file's line rules: kinds by first letter, values, what a load
// shows and what a save writes.
#include "stackconf/pages/resolver_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "suite/word_scanner.h"

namespace stackconf {
namespace {

using Lines = std::vector<std::string>;

// A resolver line with the kind and value expected from it. Lines of kind kOther have an expected
// value too, since the value is cut out without regard to the kind.
struct LineCase {
  const char* line;
  ResolverLineKind kind;
  const char* value;
};

class ResolverLineTest : public ::testing::TestWithParam<LineCase> {};

// Kind and value come from two separate functions, so a change to one must not lean on the other.
// The value starts after the first word and the blanks behind it, and blanks at its end stay:
// "domain \t x y " gives "x y ". ResolverFile drops such trailing blanks itself, as the
// BlanksAtLineEndsStay case below shows.
TEST_P(ResolverLineTest, KindAndValue) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ClassifyResolverLine(c.line), c.kind);
  EXPECT_EQ(suite::ValueAfterFirstWord(c.line), c.value);
}

// A keyword alone and a keyword followed by a blank both give an empty value. In a line that
// starts with a blank the first word counts as empty, so the value is the whole text after that
// blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResolverLineTest,
    ::testing::Values(LineCase{"domain example.com", ResolverLineKind::kDomain, "example.com"},
                      LineCase{"dns example.com", ResolverLineKind::kDomain, "example.com"},
                      LineCase{"domain", ResolverLineKind::kDomain, ""},
                      LineCase{"domain \t x y ", ResolverLineKind::kDomain, "x y "},
                      LineCase{"nameserver 10.0.0.1", ResolverLineKind::kNameServer, "10.0.0.1"},
                      LineCase{"nm\t\t10.0.0.2", ResolverLineKind::kNameServer, "10.0.0.2"},
                      LineCase{"nameserver ", ResolverLineKind::kNameServer, ""},
                      // Only a lower-case first letter at the very start counts.
                      LineCase{"Domain example.com", ResolverLineKind::kOther, "example.com"},
                      LineCase{" domain example.com", ResolverLineKind::kOther, "domain example.com"},
                      LineCase{"# nameserver 1.2.3.4", ResolverLineKind::kOther, "nameserver 1.2.3.4"},
                      LineCase{"search example.com", ResolverLineKind::kOther, "example.com"},
                      LineCase{"", ResolverLineKind::kOther, ""}));

// A later domain line replaces an earlier one, and "dom" is enough to make one. Name servers fill
// the fields in file order and stop at the third.
TEST(ResolverFileTest, LoadShowsLastDomainAndFirstThreeNameServers) {
  ResolverFile file = ResolverFile::FromLines(
      {"# site resolver", "domain first.example", "nameserver 1.1.1.1", "dom second.example",
       "nameserver 2.2.2.2", "nameserver 3.3.3.3", "nameserver 4.4.4.4"});
  ASSERT_TRUE(file.domain.has_value());
  EXPECT_EQ(*file.domain, "second.example");
  EXPECT_EQ(file.nameServers, (Lines{"1.1.1.1", "2.2.2.2", "3.3.3.3"}));
  // The comment, the first domain and the fourth server are shown in no field but stay in lines,
  // because a save builds its result from them.
  EXPECT_EQ(file.lines.size(), 7u);
}

// A name-server line without an address (the wizard writes one for an empty
// answer) names no server: it takes no field, and the first save drops every
// such line, so the second is a fixed point.
TEST(ResolverFileTest, ServerLinesWithoutAnAddressTakeNoFieldAndGoAtOnce) {
  const Lines before{"domain example.com", "nameserver", "nameserver ", "nameserver 10.0.0.1",
                     "nameserver", "nameserver 10.0.0.2"};
  const ResolverFile file = ResolverFile::FromLines(before);
  ASSERT_EQ(file.nameServers, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  // The empty third field stands for no server and must not put a bare keyword line back.
  const Lines saved = file.SavedLines("example.com", {"10.0.0.1", "10.0.0.2", ""});
  EXPECT_EQ(saved, (Lines{"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2"}));
  EXPECT_EQ(ResolverFile::FromLines(saved).SavedLines("example.com", {"10.0.0.1", "10.0.0.2", ""}), saved);
}

// A save with no edit changes no byte, however the file spells its keywords.
TEST(ResolverFileTest, UnchangedValuesKeepTheirOwnLines) {
  const Lines before{"dom example.com", "nameserver 10.0.0.1", "ns 10.0.0.2", "n\t10.0.0.3 "};
  const ResolverFile file = ResolverFile::FromLines(before);
  EXPECT_EQ(file.SavedLines("example.com", {"10.0.0.1", "10.0.0.2", "10.0.0.3"}), before);
}

// A file without a domain line gives nullopt. The domain in the search line does not count, since
// that line is of kind kOther.
TEST(ResolverFileTest, FileWithoutLinesShowsNothing) {
  ResolverFile file = ResolverFile::FromLines({"# nothing here", "search example.com"});
  EXPECT_FALSE(file.domain.has_value());
  EXPECT_TRUE(file.nameServers.empty());
}

// One save: the lines loaded, the values in the fields, and the lines expected. The name becomes
// part of the test's name, so it must be unique and hold only letters, digits or underscores.
struct SaveCase {
  const char* name;
  Lines before;
  const char* domain;
  // One entry for each shown field, in field order; an empty string is a field left blank or
  // cleared.
  std::array<std::string, kShownNameServers> servers;
  Lines after;
};

class ResolverSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(ResolverSaveTest, RewritesOnlyDomainAndShownNameServers) {
  const SaveCase& c = GetParam();
  ResolverFile file = ResolverFile::FromLines(c.before);
  Lines saved = file.SavedLines(c.domain, c.servers);
  EXPECT_EQ(saved, c.after);
  // Loading what was saved shows what was saved, and saving it again
  // changes nothing.
  ResolverFile reloaded = ResolverFile::FromLines(saved);
  // The test has to stop here if no domain was read, because the next line dereferences the
  // optional. A save puts a domain line in even when the file had none.
  ASSERT_TRUE(reloaded.domain.has_value());
  EXPECT_EQ(*reloaded.domain, c.domain);
  Lines expectedServers;
  for (const std::string& s : c.servers)
    if (!s.empty()) expectedServers.push_back(s);
  EXPECT_EQ(reloaded.nameServers, expectedServers);
  // The fields still have their gap here while the reloaded list has none. The save must therefore
  // match the filled fields in order, not field two with server two.
  EXPECT_EQ(reloaded.SavedLines(c.domain, c.servers), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ResolverSaveTest,
    ::testing::Values(
        SaveCase{"Unchanged",
                 {"domain example.com", "nameserver 10.0.0.53"},
                 "example.com",
                 {"10.0.0.53", "", ""},
                 {"domain example.com", "nameserver 10.0.0.53"}},
        SaveCase{"CommentOnTopStays",
                 {"# resolver", "domain example.com", "nameserver 10.0.0.53"},
                 "example.com",
                 {"10.0.0.53", "", ""},
                 {"# resolver", "domain example.com", "nameserver 10.0.0.53"}},
        SaveCase{"SearchLineAfterSingleServerStays",
                 {"domain example.com", "nameserver 10.0.0.53", "search example.com"},
                 "example.com",
                 {"10.0.0.53", "10.0.0.54", ""},
                 {"domain example.com", "nameserver 10.0.0.53", "nameserver 10.0.0.54",
                  "search example.com"}},
        SaveCase{"PrimaryClearedWritesBackupOnce",
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2"},
                 "example.com",
                 {"", "10.0.0.2", ""},
                 {"domain example.com", "nameserver 10.0.0.2"}},
        SaveCase{"BackupClearedRemovesItsLine",
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2",
                  "nameserver 10.0.0.3", "# end"},
                 "example.com",
                 {"10.0.0.1", "", "10.0.0.3"},
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.3", "# end"}},
        SaveCase{"FourthServerStaysBehind",
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2",
                  "nameserver 10.0.0.3", "nameserver 10.0.0.4"},
                 "example.com",
                 {"10.0.0.1", "10.0.0.2", "10.0.0.9"},
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2",
                  "nameserver 10.0.0.9", "nameserver 10.0.0.4"}},
        SaveCase{"NoDomainLineGoesFirst",
                 {"# resolver", "nameserver 10.0.0.1"},
                 "example.com",
                 {"10.0.0.1", "", ""},
                 {"domain example.com", "# resolver", "nameserver 10.0.0.1"}},
        SaveCase{"EmptyFile",
                 {},
                 "example.com",
                 {"10.0.0.1", "10.0.0.2", ""},
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2"}},
        SaveCase{"NewServersFollowDomainLine",
                 {"# resolver", "domain example.com", "search example.com"},
                 "example.com",
                 {"10.0.0.1", "", "10.0.0.3"},
                 {"# resolver", "domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.3",
                  "search example.com"}},
        SaveCase{"ExtraServersFollowLastShownPlace",
                 {"domain example.com", "nameserver 10.0.0.1", "# tail"},
                 "example.com",
                 {"10.0.0.1", "10.0.0.2", "10.0.0.3"},
                 {"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.2",
                  "nameserver 10.0.0.3", "# tail"}},
        SaveCase{"LaterDomainLinesDropped",
                 {"domain old.example", "nameserver 10.0.0.1", "domain older.example"},
                 "new.example",
                 {"10.0.0.1", "", ""},
                 {"domain new.example", "nameserver 10.0.0.1"}},
        SaveCase{"ServersBeforeDomainKeepTheirPlaces",
                 {"nameserver 10.0.0.1", "domain old.example"},
                 "new.example",
                 {"10.0.0.1", "", ""},
                 {"nameserver 10.0.0.1", "domain new.example"}},
        SaveCase{"EmptyServerLineOfTheWizardGoes",
                 {"domain example.com", "nameserver "},
                 "example.com",
                 {"", "", ""},
                 {"domain example.com"}},
        // Blanks ending a line are not part of its value, and an unchanged
        // value keeps its line as it was.
        SaveCase{"BlanksAtLineEndsStay",
                 {"domain example.com ", "nameserver 10.0.0.1\t ", "nameserver 10.0.0.2 "},
                 "example.com",
                 {"10.0.0.1", "10.0.0.3", ""},
                 {"domain example.com ", "nameserver 10.0.0.1\t ", "nameserver 10.0.0.3"}},
        // Lines are told apart by their first letter: a value left as it was
        // keeps its line, a changed one gets the keyword spelled out.
        SaveCase{"OtherWordsByFirstLetterKeepUnchangedValues",
                 {"dns example.com", "nm 10.0.0.1"},
                 "example.com",
                 {"10.0.0.1", "", ""},
                 {"dns example.com", "nm 10.0.0.1"}},
        SaveCase{"OtherWordsByFirstLetterAreRewrittenWithNewValues",
                 {"dns example.com", "nm 10.0.0.1"},
                 "example.org",
                 {"10.0.0.9", "", ""},
                 {"domain example.org", "nameserver 10.0.0.9"}}),
    [](const ::testing::TestParamInfo<SaveCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace stackconf
