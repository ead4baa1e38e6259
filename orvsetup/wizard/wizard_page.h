#pragma once
// The wizard's pages: one WizardPage record per page, in a table indexed by
// the page. A record holds all the wizard knows of its page: the range of
// control ids it shows, the page Next leads to, whether only the suite's own
// stack shows it, the check run when it is left forward, and its help texts.
// The page sequence (page_sequence.h) and the checks (page_validation.h)
// walk this table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvsetup/writers/setup_answers.h"
#include "resources/orvsetup_ids.h"

namespace orvsetup {

enum class Page : uint8_t { kWelcome, kName, kEnvironment, kMail, kNews, kProvider, kDns, kDone };

inline constexpr std::size_t kFieldHelpCount = 7;

// One run of a page's checks (page_validation.cpp).
class PageRun;
// A page's check: true when the page may be left forward.
using PageCheck = bool (*)(PageRun&);

// The pages' checks, defined with ValidateCurrentPage.
bool CheckNamePage(PageRun& run);
bool CheckEnvironmentPage(PageRun& run);
bool CheckMailPage(PageRun& run);
bool CheckNewsPage(PageRun& run);
bool CheckProviderPage(PageRun& run);
bool CheckDnsPage(PageRun& run);
bool CheckDonePage(PageRun& run);  // the finish

struct WizardPage {
  std::string_view name;  // as the page is spoken of
  uint16_t firstControl;
  uint16_t focusControl;  // 0: the page has no field to focus
  uint16_t lastControl;   // inclusive; ids the template does not hold are skipped
  // The fields focusControl + 0 ... + fieldCount - 1 explain themselves in
  // the help box while they have the focus.
  uint8_t fieldCount;
  Page next;  // where Next leads with the own stack; the last page leads to itself
  bool ownStackOnly;  // a page the sequence offers only with the suite's own stack
  uint16_t welcomeTopic;  // the Welcome page's line that names this page; 0: none
  PageCheck check;  // nullptr: the page has nothing to check
  std::string_view pageHelp;  // while no field of the page has the focus
  // Help for focusControl + 0 ... + 6; an empty entry empties the help box.
  std::array<std::string_view, kFieldHelpCount> fieldHelp;
};

namespace help {
inline constexpr std::string_view kWelcome =
    "Please follow this wizard through and enter the required information.";
inline constexpr std::string_view kName = "Your full name is used to identify you in email messages.";
inline constexpr std::string_view kEnvironment = "Please enter values for these Environment variables.";
inline constexpr std::string_view kMail = "Provide information to configure your mail system.";
inline constexpr std::string_view kNews = "Provide information to configure your news system.";
inline constexpr std::string_view kProvider =
    "Provide information about your dial-up account with an Service Provider (ISP).";
inline constexpr std::string_view kDns = "Provide information about your Domain Name Server.";

inline constexpr std::string_view kUserName =
    "The user name is the TCP/IP name used by Orvalis applications as the default when "
    "connecting to other TCP/IP hosts.  Your Orvalis user name should be the account name most "
    "often used when logging into other TCP/IP hosts.";
inline constexpr std::string_view kHostName =
    "Hostname is the name by which your machine will be known on the internet.";
inline constexpr std::string_view kTimeZone =
    "Some timezones are: Eastern EST5EDT,\nCentral CST6CDT, Mountain MST7MDT, Pacific PST8PDT,\n"
    "Yukon  YST9, Hawaii HST10HDT, W. Aust. WST-8,\nJapan  JST-9, Korea  KST-9, Aus/Tas EST-10,\n"
    "New Z. NZT-12, E. Europe EET-2, C. Europe CET-1,\nW. Europe WET0, Israel IST-3, Grenwich GMT0.";
inline constexpr std::string_view kMailHost =
    "Your Mail Host is the machine that you connect to in order to send and receive email.";
inline constexpr std::string_view kMailUser =
    "Your Mail UserID is the login name you use when connecting to your mail server.";
inline constexpr std::string_view kMailPassword =
    "Your Mail Password is the password you use when connecting to your mail server.";
inline constexpr std::string_view kDomainName =
    "Your Domain Name is the name of the network your machine belongs to 'example.com' is an "
    "example of a Domain Name.";
inline constexpr std::string_view kNameServer =
    "A domain name server is a host that keeps a table of hostnames and IP addresses.  Orvalis "
    "can make domain name server queries to look up the IP address of a given hostname.  If you "
    "have a domain name server on your network, enter its IP address.";
}  // namespace help

// Indexed by the page; the next links give the order the user sees:
// Welcome, Name, Environment, DNS, Provider, Mail, News, Done, where a walk
// without the own stack passes over DNS and Provider.
inline constexpr std::array<WizardPage, kWizardPageCount> kWizardPages = {{
    {.name = "Welcome", .firstControl = IDC_WELCOME_FIRST, .focusControl = 0,
     .lastControl = IDC_WELCOME_LAST, .fieldCount = 0, .next = Page::kName,
     .ownStackOnly = false, .welcomeTopic = 0, .check = nullptr, .pageHelp = help::kWelcome,
     .fieldHelp = {}},
    {.name = "Name", .firstControl = IDC_FULLNAME_FIRST, .focusControl = IDC_FULLNAME,
     .lastControl = IDC_FULLNAME_LAST, .fieldCount = 1, .next = Page::kEnvironment,
     .ownStackOnly = false, .welcomeTopic = IDC_WELCOME_NAME, .check = CheckNamePage,
     .pageHelp = help::kName, .fieldHelp = {help::kName}},
    {.name = "Environment", .firstControl = IDC_USERENV_FIRST, .focusControl = IDC_USERENV_USER,
     .lastControl = IDC_USERENV_LAST, .fieldCount = 3, .next = Page::kDns,
     .ownStackOnly = false, .welcomeTopic = IDC_WELCOME_ENVIRONMENT,
     .check = CheckEnvironmentPage, .pageHelp = help::kEnvironment,
     .fieldHelp = {help::kUserName, help::kHostName, help::kTimeZone}},
    {.name = "Mail", .firstControl = IDC_MAIL_FIRST, .focusControl = IDC_MAIL_HOST,
     .lastControl = IDC_MAIL_LAST, .fieldCount = 4, .next = Page::kNews,
     .ownStackOnly = false, .welcomeTopic = IDC_WELCOME_MAIL, .check = CheckMailPage,
     .pageHelp = help::kMail,
     .fieldHelp = {help::kMailHost, help::kMailUser, help::kMailPassword, help::kMail}},
    {.name = "News", .firstControl = IDC_NEWS_FIRST, .focusControl = IDC_NEWS_HOST,
     .lastControl = IDC_NEWS_LAST, .fieldCount = 3, .next = Page::kDone,
     .ownStackOnly = false, .welcomeTopic = IDC_WELCOME_NEWS, .check = CheckNewsPage,
     .pageHelp = help::kNews, .fieldHelp = {help::kNews, help::kNews, help::kNews}},
    {.name = "Provider", .firstControl = IDC_ISP_FIRST, .focusControl = IDC_ISP_NAME,
     .lastControl = IDC_ISP_LAST, .fieldCount = 4, .next = Page::kMail,
     .ownStackOnly = true, .welcomeTopic = IDC_WELCOME_PROVIDER, .check = CheckProviderPage,
     .pageHelp = help::kProvider,
     .fieldHelp = {help::kProvider, help::kProvider, help::kProvider, help::kProvider}},
    {.name = "DNS", .firstControl = IDC_DOMAIN_FIRST, .focusControl = IDC_DOMAIN_NAME,
     .lastControl = IDC_DOMAIN_LAST, .fieldCount = 2, .next = Page::kProvider,
     .ownStackOnly = true, .welcomeTopic = IDC_WELCOME_DOMAIN, .check = CheckDnsPage,
     .pageHelp = help::kDns, .fieldHelp = {help::kDomainName, help::kNameServer}},
    {.name = "Done", .firstControl = IDC_DONE_FIRST, .focusControl = IDC_FINISH,
     .lastControl = IDC_DONE_LAST, .fieldCount = 0, .next = Page::kDone,
     .ownStackOnly = false, .welcomeTopic = 0, .check = CheckDonePage, .pageHelp = "",
     .fieldHelp = {}},
}};

constexpr std::size_t PageIndex(Page page) { return static_cast<std::size_t>(page); }
constexpr const WizardPage& PageRecord(Page page) { return kWizardPages[PageIndex(page)]; }
constexpr Page PageAt(std::size_t index) { return static_cast<Page>(index); }

static_assert([] {
  for (const WizardPage& page : kWizardPages)
    if (page.fieldCount > kFieldHelpCount) return false;
  return true;
}(), "a page has more fields than help entries");

}  // namespace orvsetup
