// The checks each page runs on Next, through a fake dialog: questions about
// empty required fields, warnings for malformed ones, what is stored, and
// what is proposed for later pages.
#include "orvsetup/wizard/page_validation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/fault_injection.h"
#include "tests/orvsetup/fake_wizard_port.h"
#include "tests/orvsetup/page_printer.h"
#include "tests/orvsetup/wizard_prefix.h"

namespace orvsetup {
namespace {

using testing::FakeWizardPort;
// Parameterised cases print as their names.
using platform::testing::PrintTo;

// A valid answer in every field.
const std::map<int, std::string> kValidFields = {
    {IDC_FULLNAME, "John Q Public"},  {IDC_USERENV_USER, "jpublic"},
    {IDC_USERENV_HOST, "pc1"},        {IDC_USERENV_ZONE, "EST5EDT"},
    {IDC_MAIL_HOST, "mail.example.com"}, {IDC_MAIL_USER, "jpublic"},
    {IDC_MAIL_ADDRESS, "jp@example.com"}, {IDC_NEWS_HOST, "news.example.com"},
    {IDC_ISP_NAME, "SiteNet"},        {IDC_ISP_PHONE, "555-1234"},
    {IDC_ISP_USER, "jpublic"},        {IDC_DOMAIN_NAME, "example.com"},
};

// Starts each test from a dialog in which all required fields are valid and all pages count as
// complete. A test then spoils one field and can tell from the flag, the stored answer, the focus
// and the recorded boxes what that alone caused.
class PageValidationTest : public testing::WizardPrefix {
 protected:
  void SetUp() override {
    // The base SetUp is not run by itself once it is overridden, and the tests need the prefix it
    // prepares for the answers file.
    WizardPrefix::SetUp();
    for (const auto& [id, text] : kValidFields) port_.SetField(id, text);
    // Starting from true makes a cleared flag visible; tests that need to see a flag being set
    // clear it first.
    flags_.SetAll(true);
  }

  // Passes no finish check, so Done passes by default; the test of the finish check calls
  // ValidateCurrentPage itself.
  bool Validate(Page page) { return ValidateCurrentPage(page, port_, flags_, {}); }
  bool Complete(Page page) const { return flags_.Get(PageIndex(page)); }

  FakeWizardPort port_;
  PageCompleteFlags flags_;
};

// Runs the pages in the order of the own stack's walk, with one dialog and one answers file
// throughout, so no page may disturb what an earlier one stored.
TEST_F(PageValidationTest, EveryPageWithValidFieldsPassesAndStoresItsAnswers) {
  for (const Page page : {Page::kWelcome, Page::kName, Page::kEnvironment, Page::kDns,
                          Page::kProvider, Page::kMail, Page::kNews})
    EXPECT_TRUE(Validate(page)) << ::testing::PrintToString(page);
  EXPECT_TRUE(port_.questions.empty());
  EXPECT_TRUE(port_.warnings.empty());
  // The flags were all true at the start, so this shows that no valid page cleared its own.
  EXPECT_TRUE(flags_.AllComplete());
  const std::map<std::string, std::string> stored = {
      {"Name", "John Q Public"}, {"UName", "jpublic"},       {"HName", "pc1"},
      {"TZ", "EST5EDT"},         {"Domain", "example.com"},  {"Provider", "SiteNet"},
      {"PPhone", "555-1234"},    {"PUserID", "jpublic"},     {"MailHost", "mail.example.com"},
      {"POPUser", "jpublic"},    {"Reply-To", "jp@example.com"}, {"NewsHost", "news.example.com"},
  };
  // The key need not resemble the field: the provider login is stored as PUserID and the mail
  // login as POPUser.
  for (const auto& [key, value] : stored) EXPECT_EQ(Answer(key), value) << key;
  // Optional fields left empty store nothing.
  for (const char* key : {"DNS", "PPassword", "POPPass", "NewsUser", "NewsPass"})
    EXPECT_EQ(Answer(key), std::nullopt) << key;
  // The answers file may hold passwords: created for its owner only.
  EXPECT_EQ(Mode(Windows() / "orvmain.ini") & 077, 0u);
}

TEST_F(PageValidationTest, TheDonePageRunsTheFinishCheck) {
  // Cleared first, so the flag found true afterwards was set by this validation and not by SetUp.
  flags_.Set(PageIndex(Page::kDone), false);
  EXPECT_TRUE(Validate(Page::kDone));  // without a finish the page passes
  EXPECT_TRUE(Complete(Page::kDone));
  // A finish check that returns false refuses the page, just as a bad field does on the other
  // pages.
  EXPECT_FALSE(ValidateCurrentPage(Page::kDone, port_, flags_, [] { return false; }));
}

// One required field: the page that checks it, the control left empty, the key its answer is
// stored under and the exact question asked.
struct RequiredField {
  const char* name;
  Page page;
  int field;
  const char* key;
  const char* question;
};

// A page with several required fields has one row for each. The other fields keep their valid
// text, so a single question appears and it can only be about the field of that row.
const RequiredField kRequiredFields[] = {
    {"FullName", Page::kName, IDC_FULLNAME, "Name",
     "You must enter your full name before Orvalis can run. Leave blank and continue anyway?"},
    {"UserName", Page::kEnvironment, IDC_USERENV_USER, "UName",
     "You must enter your user name before Orvalis can run. Leave blank and continue anyway?"},
    {"HostName", Page::kEnvironment, IDC_USERENV_HOST, "HName",
     "You must enter your host name before Orvalis can run. Leave blank and continue anyway?"},
    {"TimeZone", Page::kEnvironment, IDC_USERENV_ZONE, "TZ",
     "You must enter your time zone before Orvalis can run. Leave blank and continue anyway?"},
    {"Domain", Page::kDns, IDC_DOMAIN_NAME, "Domain",
     "You must enter your Domain Name before Orvalis can run. Leave blank and continue anyway?"},
    {"Provider", Page::kProvider, IDC_ISP_NAME, "Provider",
     "You must enter a Provider Name before Orvalis can run. Leave blank and continue anyway?"},
    {"Phone", Page::kProvider, IDC_ISP_PHONE, "PPhone",
     "You must enter a Provider Phone Number before Orvalis can run. Leave blank and continue "
     "anyway?"},
    {"Login", Page::kProvider, IDC_ISP_USER, "PUserID",
     "You must enter your User ID before Orvalis can run. Leave blank and continue anyway?"},
    {"MailHost", Page::kMail, IDC_MAIL_HOST, "MailHost",
     "You must enter your Mail host before Orvalis can run. Leave blank and continue anyway?"},
    {"MailUser", Page::kMail, IDC_MAIL_USER, "POPUser",
     "You must enter your POP3 User ID before Orvalis can run. Leave blank and continue anyway?"},
    {"MailAddress", Page::kMail, IDC_MAIL_ADDRESS, "Reply-To",
     "You must enter a Reply-To Address before Orvalis can run. Leave blank and continue anyway?"},
    {"NewsHost", Page::kNews, IDC_NEWS_HOST, "NewsHost",
     "You must enter your News Host before Orvalis can run. Leave blank and continue anyway?"},
};

class RequiredFieldTest : public PageValidationTest,
                          public ::testing::WithParamInterface<RequiredField> {};

// Yes stores the empty text under the key, which Answer tells apart from a key that is absent:
// here it gives "", while a refusal gives nullopt. The page lets the user go on but stays marked
// incomplete, so the gap is still known later.
TEST_P(RequiredFieldTest, AnEmptyRequiredFieldAnsweredYesIsStoredEmptyAndLeavesThePageIncomplete) {
  const RequiredField& c = GetParam();
  port_.SetField(c.field, "");
  port_.answers = {true};
  EXPECT_TRUE(Validate(c.page));
  ASSERT_EQ(port_.questions.size(), 1u);
  EXPECT_EQ(port_.questions[0].caption, "Missing Info");
  EXPECT_EQ(port_.questions[0].text, c.question);
  // No is the default, so a hasty Enter keeps the user on the page instead of skipping the field.
  EXPECT_EQ(port_.questions[0].defaultAnswer, DefaultAnswer::kNo);
  EXPECT_EQ(Answer(c.key), "");
  EXPECT_FALSE(Complete(c.page));
  // A later run with the field filled in completes the page again.
  port_.SetField(c.field, kValidFields.at(c.field));
  // No reply is queued for this second run because a filled field asks nothing. It also shows that
  // a cleared flag is not final: a clean pass sets it again.
  EXPECT_TRUE(Validate(c.page));
  EXPECT_TRUE(Complete(c.page));
  EXPECT_EQ(Answer(c.key), kValidFields.at(c.field));
}

// After No the focus goes to the empty field and nothing is stored. The flag is cleared all the
// same, so an empty field marks the page incomplete whichever way the question is answered.
TEST_P(RequiredFieldTest, AnEmptyRequiredFieldAnsweredNoRefusesThePageOnThatField) {
  const RequiredField& c = GetParam();
  port_.SetField(c.field, "");
  port_.answers = {false};
  EXPECT_FALSE(Validate(c.page));
  EXPECT_EQ(port_.focused, c.field);
  EXPECT_EQ(Answer(c.key), std::nullopt);
  EXPECT_FALSE(Complete(c.page));
}

INSTANTIATE_TEST_SUITE_P(Fields, RequiredFieldTest, ::testing::ValuesIn(kRequiredFields),
                         platform::testing::CaseName());

// One refused text: where it is typed, the key that must stay absent and the warning expected.
struct MalformedField {
  const char* name;
  Page page;
  int field;
  std::string text;
  const char* key;
  const char* message;
};

// Texts shared by several rows. They are compared character by character, so the spacing before
// the final full stop matters.
const char* const kMalformedUserName = "Your Username may not contain a space or a dot('.') .";
const char* const kMalformedHostName = "Your HostName may not contain a space or a dot('.') .";
const char* const kMalformedDomain =
    "Please enter a valid Domain Name that does not contain a space or begin with a dot ('.') .";
const char* const kMalformedMailAddress = "Your E-Mail Address should not contain a space.";
// The rules differ by field. User and host names may hold no dot at all, while a domain may hold
// dots but not begin with one, so example.com passes and .example.com does not. A mail address
// needs both an at sign and a dot and may hold no blank: john@example fails for want of the dot. A
// provider name may contain spaces, so the last row is refused for its closing bracket alone.
const MalformedField kMalformedFields[] = {
    {"UserNameSpace", Page::kEnvironment, IDC_USERENV_USER, "john smith", "UName",
     kMalformedUserName},
    {"UserNameDot", Page::kEnvironment, IDC_USERENV_USER, "john.smith", "UName",
     kMalformedUserName},
    {"HostNameDots", Page::kEnvironment, IDC_USERENV_HOST, "pc.example.com", "HName",
     kMalformedHostName},
    {"HostNameSpace", Page::kEnvironment, IDC_USERENV_HOST, "my pc", "HName", kMalformedHostName},
    {"DomainLeadingDot", Page::kDns, IDC_DOMAIN_NAME, ".example.com", "Domain", kMalformedDomain},
    {"DomainSpace", Page::kDns, IDC_DOMAIN_NAME, "example .com", "Domain", kMalformedDomain},
    {"LoginDot", Page::kProvider, IDC_ISP_USER, "john.smith", "PUserID",
     "Your Login ID should not contain a space."},
    {"MailUserDot", Page::kMail, IDC_MAIL_USER, "john.smith", "POPUser",
     "Your Mail UserID may not contain a space."},
    {"MailAddressWithoutAtOrDot", Page::kMail, IDC_MAIL_ADDRESS, "john", "Reply-To",
     kMalformedMailAddress},
    {"MailAddressWithoutDot", Page::kMail, IDC_MAIL_ADDRESS, "john@example", "Reply-To",
     kMalformedMailAddress},
    {"MailAddressWithoutAt", Page::kMail, IDC_MAIL_ADDRESS, "john.smith.example.com", "Reply-To",
     kMalformedMailAddress},
    {"MailAddressSpace", Page::kMail, IDC_MAIL_ADDRESS, "john smith@example.com", "Reply-To",
     kMalformedMailAddress},
    {"NewsUserDot", Page::kNews, IDC_NEWS_USER, "john.smith", "NewsUser",
     "Your News UserID may not contain a space."},
    // Every blank, not only the space: a TAB, VT or FF in the host name or
    // the domain would make the hosts line's readers split it there.
    {"UserNameTab", Page::kEnvironment, IDC_USERENV_USER, "john\tsmith", "UName",
     kMalformedUserName},
    {"HostNameTab", Page::kEnvironment, IDC_USERENV_HOST, "my\tpc", "HName", kMalformedHostName},
    {"HostNameVt", Page::kEnvironment, IDC_USERENV_HOST, "my\vpc", "HName", kMalformedHostName},
    {"HostNameFf", Page::kEnvironment, IDC_USERENV_HOST, "my\fpc", "HName", kMalformedHostName},
    {"DomainTab", Page::kDns, IDC_DOMAIN_NAME, "example\t.com", "Domain", kMalformedDomain},
    {"DomainTrailingVt", Page::kDns, IDC_DOMAIN_NAME, "example.com\v", "Domain", kMalformedDomain},
    {"DomainFf", Page::kDns, IDC_DOMAIN_NAME, "example\f.com", "Domain", kMalformedDomain},
    {"MailUserTab", Page::kMail, IDC_MAIL_USER, "john\tsmith", "POPUser",
     "Your Mail UserID may not contain a space."},
    {"MailAddressTrailingTab", Page::kMail, IDC_MAIL_ADDRESS, "jp@example.com\t", "Reply-To",
     kMalformedMailAddress},
    // A '#' would cut the hosts line there.
    {"HostNameHash", Page::kEnvironment, IDC_USERENV_HOST, "pc#20", "HName",
     "Your HostName may not contain a hash('#') ."},
    {"DomainHash", Page::kDns, IDC_DOMAIN_NAME, "example.com#home", "Domain",
     "Please enter a valid Domain Name that does not contain a hash ('#') ."},
    // A ']' would end the header of the section the name gives its own.
    {"UserNameBracket", Page::kEnvironment, IDC_USERENV_USER, "j]smith", "UName",
     "Your Username may not contain a bracket(']') ."},
    {"ProviderBracket", Page::kProvider, IDC_ISP_NAME, "Example [Home]", "Provider",
     "Your Provider Name should not contain a bracket (']')."},
};

class MalformedFieldTest : public PageValidationTest,
                           public ::testing::WithParamInterface<MalformedField> {};

// A malformed text gets a warning and no question: the user cannot choose to go on with it as with
// an empty field. Nothing is stored under its key, and the focus returns to the field.
TEST_P(MalformedFieldTest, AMalformedFieldIsRefusedWithItsWarning) {
  const MalformedField& c = GetParam();
  port_.SetField(c.field, c.text);
  EXPECT_FALSE(Validate(c.page));
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].caption, "Orvalis");
  EXPECT_EQ(port_.warnings[0].format, c.message);
  EXPECT_TRUE(port_.warnings[0].args.empty());
  EXPECT_EQ(port_.focused, c.field);
  // The typed text stays in the field so that it can be corrected. These texts are short enough to
  // come back whole; the next test covers a longer one.
  EXPECT_EQ(port_.Text(c.field), c.text);
  EXPECT_EQ(Answer(c.key), std::nullopt);
  EXPECT_TRUE(Complete(c.page));  // a malformed answer leaves the flag alone
  EXPECT_TRUE(port_.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, MalformedFieldTest, ::testing::ValuesIn(kMalformedFields),
                         platform::testing::CaseName());

TEST_F(PageValidationTest, AMalformedFieldGetsBackTheTextAsRead) {
  // 100 characters in all: 10 for the name and 90 for the filler. A field is read up to 79
  // characters and the refusal writes back what was read, so the last 21 are gone from the dialog.
  const std::string typed = "john smith" + std::string(90, 'x');
  port_.SetField(IDC_USERENV_USER, typed);
  EXPECT_FALSE(Validate(Page::kEnvironment));
  EXPECT_EQ(port_.Text(IDC_USERENV_USER), typed.substr(0, 79));
}

// A typed server address and the dotted form that must both appear in the field and be stored, or
// nullopt when the address is refused.
struct ServerCase {
  const char* name;
  const char* typed;
  std::optional<std::string> shownAndStored;  // nullopt: refused
};

const ServerCase kServerCases[] = {
    {"TwoParts", "10.1", "10.0.0.1"},
    {"ThreePartsWithA16BitLast", "1.2.65535", "1.2.255.255"},
    {"FourParts", "192.168.1.2", "192.168.1.2"},
    {"HexAndOctal", "0x9c.21.1.0226", "156.21.1.150"},
    {"LetterPart", "1.2.3.x", std::nullopt},
    {"EmptyPart", "1..2.3", std::nullopt},
    {"PartOver255", "1.2.3.300", std::nullopt},
    {"LastPartOver16Bits", "1.2.70000", std::nullopt},
    {"TrailingDot", "1.2.3.4.", std::nullopt},
    {"OctalWithNine", "1.2.3.09", std::nullopt},
};

class NameServerTest : public PageValidationTest,
                       public ::testing::WithParamInterface<ServerCase> {};

// An accepted address is rewritten in four decimal parts, both in the field and in the answers; a
// refused one stays as typed and leaves no answer.
TEST_P(NameServerTest, NameServerAddresses) {
  const ServerCase& c = GetParam();
  port_.SetField(IDC_DOMAIN_SERVER, c.typed);
  EXPECT_EQ(Validate(Page::kDns), c.shownAndStored.has_value());
  // Compares optionals, so one line covers both outcomes: the normalised address is stored, or no
  // DNS key exists.
  EXPECT_EQ(Answer("DNS"), c.shownAndStored);
  if (c.shownAndStored) {
    EXPECT_EQ(port_.Text(IDC_DOMAIN_SERVER), *c.shownAndStored);
    EXPECT_TRUE(port_.warnings.empty());
  } else {
    EXPECT_EQ(port_.Text(IDC_DOMAIN_SERVER), c.typed);  // kept as typed
    EXPECT_EQ(port_.focused, IDC_DOMAIN_SERVER);
    ASSERT_EQ(port_.warnings.size(), 1u);
    EXPECT_EQ(port_.warnings[0].format, "%s is not a valid ip address.");
    EXPECT_EQ(port_.warnings[0].args, std::vector<std::string>{c.typed});
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, NameServerTest, ::testing::ValuesIn(kServerCases),
                         platform::testing::CaseName());

// The fixture leaves the server field empty. The field is optional, so no question is asked, and
// the empty text must not replace the address already in the file.
TEST_F(PageValidationTest, AnEmptyNameServerKeepsTheStoredOne) {
  PutWindowsFile("orvmain.ini", "[Config]\r\nDNS=10.9.9.9\r\n");
  EXPECT_TRUE(Validate(Page::kDns));
  EXPECT_EQ(Answer("DNS"), "10.9.9.9");
}

// The pages must run in this order, since each proposal builds on an earlier one. Ann Marie Smith
// gives ASmith, the first initial and the last name; Environment passes it on as mail and provider
// login; Dns then joins it to the domain for the address and puts news. and mail. before the
// domain for the hosts.
TEST_F(PageValidationTest, ProposalsFillOnlyEmptyFieldsOfLaterPages) {
  // SetUp filled these fields, and a proposal is made only into an empty one.
  for (const int id : {IDC_USERENV_USER, IDC_MAIL_USER, IDC_ISP_USER, IDC_MAIL_ADDRESS,
                       IDC_NEWS_HOST, IDC_MAIL_HOST})
    port_.SetField(id, "");
  port_.SetField(IDC_FULLNAME, "Ann Marie Smith");
  EXPECT_TRUE(Validate(Page::kName));
  EXPECT_EQ(port_.Text(IDC_USERENV_USER), "ASmith");
  EXPECT_TRUE(Validate(Page::kEnvironment));
  EXPECT_EQ(port_.Text(IDC_MAIL_USER), "ASmith");
  EXPECT_EQ(port_.Text(IDC_ISP_USER), "ASmith");
  port_.SetField(IDC_DOMAIN_NAME, "smith.example");
  EXPECT_TRUE(Validate(Page::kDns));
  EXPECT_EQ(port_.Text(IDC_MAIL_ADDRESS), "ASmith@smith.example");
  EXPECT_EQ(port_.Text(IDC_NEWS_HOST), "news.smith.example");
  EXPECT_EQ(port_.Text(IDC_MAIL_HOST), "mail.smith.example");

  // Filled fields are never overwritten.
  port_.SetField(IDC_FULLNAME, "Someone Else");
  // The name and the domain both change, so a proposal that overwrote its field would now show the
  // new value.
  port_.SetField(IDC_DOMAIN_NAME, "else.example");
  EXPECT_TRUE(Validate(Page::kName));
  EXPECT_TRUE(Validate(Page::kDns));
  EXPECT_EQ(port_.Text(IDC_USERENV_USER), "ASmith");
  EXPECT_EQ(port_.Text(IDC_MAIL_HOST), "mail.smith.example");
}

// Going on without a domain does not stop the proposals; they are built with an empty domain part.
// No Environment page has run here, so no user name is stored and jpublic can only come from the
// dialog.
TEST_F(PageValidationTest, AnEmptyDomainAcceptedWithYesStillProposes) {
  for (const int id : {IDC_DOMAIN_NAME, IDC_MAIL_ADDRESS, IDC_NEWS_HOST, IDC_MAIL_HOST})
    port_.SetField(id, "");
  port_.answers = {true};
  EXPECT_TRUE(Validate(Page::kDns));
  EXPECT_EQ(port_.Text(IDC_MAIL_ADDRESS), "jpublic@");
  EXPECT_EQ(port_.Text(IDC_NEWS_HOST), "news.");
  EXPECT_EQ(port_.Text(IDC_MAIL_HOST), "mail.");
}

TEST_F(PageValidationTest, AProposalLongerThanAFieldIsReadIsNotMade) {
  // 70 + 8 = 78 characters, just within the 79 that are read from a field, so the domain itself is
  // stored whole. With mail. or news. in front it becomes 83, and with jpublic@ 86. Both are too
  // long to be read back in full, so the fields stay empty instead of receiving a name that would
  // later be cut.
  const std::string domain = std::string(70, 'd') + ".example";  // 78 characters
  for (const int id : {IDC_MAIL_ADDRESS, IDC_NEWS_HOST, IDC_MAIL_HOST}) port_.SetField(id, "");
  port_.SetField(IDC_DOMAIN_NAME, domain);
  EXPECT_TRUE(Validate(Page::kDns));
  EXPECT_EQ(Answer("Domain"), domain);
  EXPECT_EQ(port_.Text(IDC_MAIL_HOST), "");
  EXPECT_EQ(port_.Text(IDC_NEWS_HOST), "");
  EXPECT_EQ(port_.Text(IDC_MAIL_ADDRESS), "");
}

// Yes to the first question does not end the page: the fields after it are still checked, and the
// dot in the host name refuses the page.
TEST_F(PageValidationTest, AnEmptyUserNameAnsweredYesStillExaminesTheHostName) {
  port_.SetField(IDC_USERENV_USER, "");
  port_.SetField(IDC_USERENV_HOST, "my.pc");
  port_.answers = {true};
  EXPECT_FALSE(Validate(Page::kEnvironment));
  // Fields are stored one at a time as they pass, so the empty user name is already in the file
  // when the host name is refused.
  EXPECT_EQ(Answer("UName"), "");
  EXPECT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.focused, IDC_USERENV_HOST);
  // The flag is cleared by the empty user name; the malformed host name alone would have left it
  // true.
  EXPECT_FALSE(Complete(Page::kEnvironment));
}

// Passwords are not held to the rules for names: the text used here contains a space and a hash,
// which a host name may not, and has to come back unchanged.
TEST_F(PageValidationTest, PasswordsAreStoredAsTypedAndAnEmptyFieldKeepsTheStoredOne) {
  struct PasswordCase {
    Page page;
    int field;
    const char* key;
  };
  const PasswordCase cases[] = {
      {Page::kMail, IDC_MAIL_PASSWORD, "POPPass"},
      {Page::kNews, IDC_NEWS_PASSWORD, "NewsPass"},
      {Page::kProvider, IDC_ISP_PASSWORD, "PPassword"},
  };
  PutWindowsFile("orvmain.ini", "[Config]\r\nPOPPass=old1\r\nNewsPass=old2\r\nPPassword=old3\r\n");
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Dereferenced without a check, which relies on the file written above holding all three keys.
    const std::string before = *Answer(c.key);
    // An empty password field means no change, so it neither asks a question nor clears the stored
    // password.
    port_.SetField(c.field, "");
    EXPECT_TRUE(Validate(c.page));
    EXPECT_EQ(Answer(c.key), before);
    port_.SetField(c.field, "S3cret pass#");
    EXPECT_TRUE(Validate(c.page));
    EXPECT_EQ(Answer(c.key), "S3cret pass#");
  }
}

TEST_F(PageValidationTest, AnAnswerThatCannotBeStoredKeepsTheUserOnThePage) {
  {
    platform::testing::FaultInjector faults;
    // Every rename fails, so a second attempt at replacing the answers file could not succeed and
    // hide the error.
    faults.Fail(platform::testing::FileCall::kRename, platform::testing::FaultInjector::kEveryCall, EIO);
    EXPECT_FALSE(Validate(Page::kName));
  }
  // A failed save is told once and refuses the page with the focus on the field whose answer was
  // not stored, so pressing Next again tries the save anew.
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].format, "Unable to save your setup answers in %s.");
  EXPECT_EQ(port_.focused, IDC_FULLNAME);
  // Read after the block that holds the injector, so this looks at the file as the failed save
  // left it.
  EXPECT_EQ(Answer("Name"), std::nullopt);
}

}  // namespace
}  // namespace orvsetup
