// Names the wizard's pages accept, as the programs that read Finish's files
// take them: the dial-up entry and the user's mail section as Wine's own
// profile functions read orvlink.ini and orvpost.ini, and the PC's hosts
// line as a hosts reader splits it. A name one of them would read otherwise
// is refused on its page, and the answer stored before stays.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orvsetup/wizard/finish.h"
#include "orvsetup/wizard/page_validation.h"
#include "tests/orvsetup/fake_wizard_port.h"
#include "tests/orvsetup/finish_fixture.h"
#include "tests/support/wine_profile.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FakeSession;
using testing::FakeWizardPort;
using testing::FinishPrefix;
namespace fs = std::filesystem;

class AcceptedNamesTest : public FinishPrefix {
 protected:
  // Types fields and runs a page's checks; whether the page was left.
  bool Leave(Page page, const std::map<int, std::string>& fields) {
    FakeWizardPort wizard;
    for (const auto& [id, text] : fields) wizard.SetField(id, text);
    PageCompleteFlags flags;
    flags.SetAll(true);
    const bool left = ValidateCurrentPage(page, wizard, flags, {});
    warnings_ += wizard.warnings.size();
    return left;
  }

  // Finish on the stored answers, the vcd line kept and no restart.
  void Finish() {
    FakeFinishPort port;
    port.answers = {false, false};
    FakeSession session;
    PageCompleteFlags flags;
    flags.SetAll(true);
    ValueReader values(port);
    EXPECT_EQ(FinishSetup({OwnStack(), flags, values, port, session}), FinishOutcome::kWizardClosed);
  }

  std::size_t warnings_ = 0;
};

TEST_F(AcceptedNamesTest, WineReadsTheSectionsOfTheNamesThePagesAccept) {
  if (!orv_test::WineProfileReaderAvailable()) GTEST_SKIP() << "no Wine profile reader";
  struct Case {
    const char* user;
    const char* provider;
    bool accepted;
  };
  const Case cases[] = {
      {"j]smith", "Example Net", false},
      {"jsmith", "Example [Home]", false},
      {"jo_2", "Example [Home", true},  // a "[" inside a header ends nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " / " + c.provider);
    Renew();
    warnings_ = 0;
    const bool left = Leave(Page::kEnvironment, {{IDC_USERENV_USER, c.user},
                                                 {IDC_USERENV_HOST, "pc20"},
                                                 {IDC_USERENV_ZONE, "EST5EDT"}}) &&
                      Leave(Page::kProvider, {{IDC_ISP_NAME, c.provider},
                                              {IDC_ISP_PHONE, "555-0100"},
                                              {IDC_ISP_USER, "jsmith"}});
    EXPECT_EQ(left, c.accepted);
    EXPECT_EQ(warnings_, c.accepted ? 0u : 1u);
    Finish();

    // The names Finish wrote with, and what Windows programs find under them.
    const std::string user = Answer("UName").value_or("");
    const std::string entry = Answer("Provider").value_or("");
    if (c.accepted) {
      EXPECT_EQ(user, c.user);
      EXPECT_EQ(entry, c.provider);
    }
    const fs::path link = Windows() / "orvlink.ini";
    const fs::path post = Windows() / "orvpost.ini";
    std::string failure;
    const auto read = orv_test::ReadProfileWithWine(
        {{link, "Entries", "EntryName0"}, {link, entry, "PhoneNumber"}, {link, entry, "UserID"},
         {post, "_MAIL", "userid"}, {post, user, "fullname"}, {post, user, "POP_CHECK"}},
        Root() / "wine-queries.txt", &failure);
    ASSERT_TRUE(read) << failure;
    EXPECT_EQ((*read)[0], entry);
    EXPECT_EQ((*read)[1], "555-0100");
    EXPECT_EQ((*read)[2], "jsmith");
    EXPECT_EQ((*read)[3], user);
    EXPECT_EQ((*read)[4], "Jo Smith");
    EXPECT_EQ((*read)[5], "1");
  }
}

// A hosts reader splits a line at every blank and ends it at a "#".
std::vector<std::string> HostsFields(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  for (char& c : text)
    if (c == '\t' || c == '\v' || c == '\f' || c == '\r') c = ' ';
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

TEST_F(AcceptedNamesTest, TheHostsLineHoldsTheNamesThePagesAccept) {
  struct Case {
    const char* host;
    const char* domain;
    bool accepted;
  };
  const Case cases[] = {
      {"pc\t20", "example.net", false}, {"pc\v20", "example.net", false},
      {"pc\f20", "example.net", false}, {"pc#20", "example.net", false},
      {"pc20", "example\t.net", false}, {"pc20", "example.net\v", false},
      {"pc20", "exam\fple.net", false}, {"pc20", "example.net#x", false},
      {"pc-20", "example-1.net", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.host) + " / " + c.domain));
    Renew();
    warnings_ = 0;
    const bool left = Leave(Page::kEnvironment, {{IDC_USERENV_USER, "jsmith"},
                                                 {IDC_USERENV_HOST, c.host},
                                                 {IDC_USERENV_ZONE, "EST5EDT"}}) &&
                      Leave(Page::kDns, {{IDC_DOMAIN_NAME, c.domain}});
    EXPECT_EQ(left, c.accepted);
    EXPECT_EQ(warnings_, c.accepted ? 0u : 1u);
    const std::string before = Get(Etc() / "hosts");
    Finish();
    const std::string hosts = Get(Etc() / "hosts");
    ASSERT_EQ(hosts.compare(0, before.size(), before), 0);
    const std::string host = Answer("HName").value_or("");
    const std::string domain = Answer("Domain").value_or("");
    EXPECT_EQ(HostsFields(hosts.substr(before.size())),
              (std::vector<std::string>{"127.0.0.1", host + "." + domain, host}));
    if (c.accepted) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(domain, c.domain);
    }
  }
}

}  // namespace
}  // namespace orvsetup
