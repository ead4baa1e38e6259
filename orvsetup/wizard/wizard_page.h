#pragma once
// The wizard's pages: one WizardPage record per page, in a table indexed by
// the page, with the range of control ids the page shows and its help texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvsetup/writers/setup_answers.h"
#include "resources/orvsetup_ids.h"

namespace orvsetup {

enum class Page : uint8_t { kWelcome, kName, kEnvironment, kMail, kNews, kProvider, kDns, kDone };

inline constexpr std::size_t kFieldHelpCount = 7;

struct WizardPage {
  uint16_t firstControl;
  uint16_t focusControl;  // 0: the page has no field to focus
  uint16_t lastControl;   // inclusive; ids the template does not hold are skipped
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

inline constexpr std::array<WizardPage, kWizardPageCount> kWizardPages = {{
    {IDC_WELCOME_FIRST, 0, IDC_WELCOME_LAST, help::kWelcome, {}},
    {IDC_FULLNAME_FIRST, IDC_FULLNAME, IDC_FULLNAME_LAST, help::kName, {help::kName}},
    {IDC_USERENV_FIRST, IDC_USERENV_USER, IDC_USERENV_LAST, help::kEnvironment,
     {help::kUserName, help::kHostName, help::kTimeZone}},
    {IDC_MAIL_FIRST, IDC_MAIL_HOST, IDC_MAIL_LAST, help::kMail,
     {help::kMailHost, help::kMailUser, help::kMailPassword, help::kMail}},
    {IDC_NEWS_FIRST, IDC_NEWS_HOST, IDC_NEWS_LAST, help::kNews,
     {help::kNews, help::kNews, help::kNews}},
    {IDC_ISP_FIRST, IDC_ISP_NAME, IDC_ISP_LAST, help::kProvider,
     {help::kProvider, help::kProvider, help::kProvider, help::kProvider}},
    {IDC_DOMAIN_FIRST, IDC_DOMAIN_NAME, IDC_DOMAIN_LAST, help::kDns,
     {help::kDomainName, help::kNameServer}},
    {IDC_DONE_FIRST, IDC_FINISH, IDC_DONE_LAST, "", {}},
}};

constexpr const WizardPage& PageRecord(Page page) { return kWizardPages[static_cast<std::size_t>(page)]; }
constexpr std::size_t PageIndex(Page page) { return static_cast<std::size_t>(page); }

}  // namespace orvsetup
