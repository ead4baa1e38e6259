// The wizard driven as its dialog layer will drive it: opening on a scratch
// installation, Next and Back, the help box, the time-zone list, the end
// request of the import.
#include "orvsetup/wizard/setup_wizard.h"

#include <gtest/gtest.h>

#include <string>

#include "orvsetup/wizard/time_zones.h"
#include "tests/orvsetup/fake_wizard_port.h"
#include "tests/orvsetup/wizard_prefix.h"

namespace orvsetup {
namespace {

using testing::FakeWizardPort;
namespace fs = std::filesystem;

class SetupWizardTest : public testing::WizardPrefix {
 protected:
  // The Stack line is what brings the Dns and Provider pages into the walk; without it Environment
  // leads straight to Mail. It can be appended at the end because [Config] is the only section.
  // The etc directory is created to match the ETC entry.
  void PutInstallation(bool ownStack) {
    std::string main = "[Config]\r\nETC=c:\\orvalis\\etc\r\nName=Jane Roe\r\nUName=jroe\r\n"
                       "HName=pc7\r\nTZ=CET-1\r\nMailHost=mail.roe.example\r\nPOPUser=jroe\r\n"
                       "POPPass=pw1\r\nReply-To=jane@roe.example\r\nNewsHost=news.roe.example\r\n"
                       "Provider=RoeNet\r\nPPhone=12345\r\nPUserID=jroe\r\nDomain=roe.example\r\n"
                       "DNS=10.2.3.4\r\nip=10.2.3.9\r\n";
    if (ownStack) main += "Stack=halvern\r\n";
    PutWindowsFile("orvmain.ini", main);
    fs::create_directories(DriveC() / "orvalis" / "etc");
  }

  FakeWizardPort port_;
};

TEST_F(SetupWizardTest, OpeningFillsTheFieldsAndTheZoneListAndShowsWelcome) {
  PutInstallation(true);
  SetupWizard wizard(port_);
  EXPECT_TRUE(wizard.Open());
  EXPECT_TRUE(wizard.Imported().ownStack);
  const std::map<int, std::string> fields = {
      {IDC_FULLNAME, "Jane Roe"},        {IDC_USERENV_USER, "jroe"},
      {IDC_USERENV_HOST, "pc7"},         {IDC_USERENV_ZONE, "CET-1"},
      {IDC_MAIL_HOST, "mail.roe.example"}, {IDC_MAIL_USER, "jroe"},
      {IDC_MAIL_PASSWORD, "pw1"},        {IDC_MAIL_ADDRESS, "jane@roe.example"},
      {IDC_NEWS_HOST, "news.roe.example"}, {IDC_NEWS_USER, ""},
      {IDC_ISP_NAME, "RoeNet"},          {IDC_ISP_PHONE, "12345"},
      {IDC_ISP_USER, "jroe"},            {IDC_DOMAIN_NAME, "roe.example"},
      {IDC_DOMAIN_SERVER, "10.2.3.4"},
  };
  for (const auto& [id, text] : fields) EXPECT_EQ(port_.Text(id), text) << id;
  const auto& rows = port_.controls[IDC_USERENV_ZONE].rows;
  // Checked with ASSERT before a row is indexed. Rows hold a padded zone name followed by its
  // code, and follow the order of the table.
  ASSERT_EQ(rows.size(), kTimeZoneChoices.size());
  EXPECT_EQ(rows[7], "Aus/Tas      EST-10");
  EXPECT_EQ(wizard.State().displayedPage, Page::kWelcome);
  EXPECT_EQ(port_.Text(IDC_HELP_BOX), help::kWelcome);
  EXPECT_TRUE(port_.Visible(IDC_WELCOME_DOMAIN));
  // The page flags are already complete after the import although the news user is empty, so that
  // field may stay blank.
  EXPECT_TRUE(wizard.Flags().AllComplete());
}

TEST_F(SetupWizardTest, ASecondRunShowsTheAnswersOfTheFirst) {
  PutInstallation(false);
  {
    // The first wizard is gone before the second opens, and the second gets a fresh port, so the
    // new texts can only come from what Next stored.
    SetupWizard first(port_);
    first.Open();
    first.Next();  // Welcome
    port_.SetField(IDC_FULLNAME, "Jane Q Roe");
    first.Next();
    // The field is changed while its page is current, before the Next that stores it.
    port_.SetField(IDC_USERENV_HOST, "pc8");
    first.Next();
    EXPECT_EQ(first.State().currentPage, Page::kMail);
  }
  FakeWizardPort second;
  SetupWizard wizard(second);
  wizard.Open();
  EXPECT_EQ(second.Text(IDC_FULLNAME), "Jane Q Roe");
  EXPECT_EQ(second.Text(IDC_USERENV_HOST), "pc8");
}

TEST_F(SetupWizardTest, NextWalksThePagesOfTheStackAndBackKeepsWhatWasTyped) {
  PutInstallation(true);
  SetupWizard wizard(port_);
  wizard.Open();
  // Each step checks both the current and the displayed page, so the wizard's position and what is
  // on screen cannot drift apart.
  for (const Page expected : {Page::kName, Page::kEnvironment, Page::kDns, Page::kProvider,
                              Page::kMail, Page::kNews, Page::kDone}) {
    wizard.Next();
    EXPECT_EQ(wizard.State().currentPage, expected);
    EXPECT_EQ(wizard.State().displayedPage, expected);
  }
  wizard.Next();  // Done without a Finish procedure: nothing changes
  EXPECT_EQ(wizard.State().currentPage, Page::kDone);
  EXPECT_TRUE(port_.Visible(IDC_FINISH));
  // Id 1 is the standard OK button, which carries the Next caption; on the Done page it gives way
  // to Finish.
  EXPECT_FALSE(port_.Visible(1));

  wizard.Back();
  wizard.Back();  // Mail
  port_.SetField(IDC_MAIL_HOST, "typed.example");
  wizard.Back();  // Provider
  EXPECT_EQ(wizard.State().currentPage, Page::kProvider);
  wizard.Next();
  // Coming forward to Mail again must not refill the field from the profile: the typed text stays
  // on screen while the stored answer is still the old one.
  EXPECT_EQ(port_.Text(IDC_MAIL_HOST), "typed.example");
  EXPECT_EQ(Answer("MailHost"), "mail.roe.example");  // Back stores nothing
}

TEST_F(SetupWizardTest, WithoutTheStackMailFollowsEnvironmentBothWays) {
  PutInstallation(false);
  SetupWizard wizard(port_);
  wizard.Open();
  // Three steps: Welcome to Name, Name to Environment, and from there past Dns and Provider to
  // Mail.
  wizard.Next();
  wizard.Next();
  wizard.Next();
  EXPECT_EQ(wizard.State().currentPage, Page::kMail);
  wizard.Back();
  EXPECT_EQ(wizard.State().currentPage, Page::kEnvironment);
}

TEST_F(SetupWizardTest, ARefusedPageStaysCurrent) {
  PutInstallation(true);
  SetupWizard wizard(port_);
  wizard.Open();
  wizard.Next();
  port_.SetField(IDC_FULLNAME, "");
  // With the name empty and false as the port's answer, Next keeps the page and puts the focus
  // back into the field at fault.
  port_.answers = {false};
  wizard.Next();
  EXPECT_EQ(wizard.State().currentPage, Page::kName);
  EXPECT_EQ(port_.focused, IDC_FULLNAME);
}

TEST_F(SetupWizardTest, TheHelpBoxFollowsTheFocus) {
  PutInstallation(true);
  SetupWizard wizard(port_);
  wizard.Open();
  wizard.Next();
  wizard.Next();  // Environment
  wizard.FieldFocus(IDC_USERENV_HOST, true);
  EXPECT_EQ(port_.Text(IDC_HELP_BOX), help::kHostName);
  // Losing the focus brings back the page's own help text instead of leaving the field's text or
  // an empty box.
  wizard.FieldFocus(IDC_USERENV_HOST, false);
  EXPECT_EQ(port_.Text(IDC_HELP_BOX), help::kEnvironment);
}

TEST_F(SetupWizardTest, ChoosingAZoneRowPutsItsCodeIntoTheField) {
  PutInstallation(true);
  SetupWizard wizard(port_);
  wizard.Open();
  port_.SetField(IDC_USERENV_ZONE, "typed");
  wizard.TimeZoneNotification();  // no row selected: the typed text stays
  EXPECT_EQ(port_.Text(IDC_USERENV_ZONE), "typed");
  // Row 7 reads "Aus/Tas      EST-10"; only the code after the name goes into the field, replacing
  // the typed text.
  port_.controls[IDC_USERENV_ZONE].selectedRow = 7;
  wizard.TimeZoneNotification();
  EXPECT_EQ(port_.Text(IDC_USERENV_ZONE), "EST-10");
}

TEST_F(SetupWizardTest, TheOwnStackWithoutEtcAsksToEndAfterOpening) {
  // The stack is set but there is no ETC entry: Open returns false, the import carries the end
  // request, and the user gets exactly one warning.
  PutWindowsFile("orvmain.ini", "[Config]\r\nStack=halvern\r\n");
  SetupWizard wizard(port_);
  EXPECT_FALSE(wizard.Open());
  EXPECT_TRUE(wizard.Imported().endRequested);
  EXPECT_EQ(port_.warnings.size(), 1u);
}

TEST_F(SetupWizardTest, AStoredAnswerTooLongForItsFieldIsLeftOutAndReportedOnce) {
  PutInstallation(false);
  const std::string longHost(85, 'h');
  // Written after the installation, so it replaces the short HName and leaves the other answers
  // valid.
  ASSERT_TRUE(platform::WriteProfileString("Config", "HName", longHost, "orvmain.ini"));
  SetupWizard wizard(port_);
  wizard.Open();
  // The overlong host is left out whole, not cut to fit, and the profile keeps all 85 characters.
  // The single warning names key, section and file so that the entry can be found.
  EXPECT_EQ(port_.Text(IDC_USERENV_HOST), "");
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].args.at(0), "HName in [Config] of orvmain.ini");
  EXPECT_EQ(Answer("HName"), longHost);
}

}  // namespace
}  // namespace orvsetup
