#include "orvsetup/wizard/page_validation.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "orvsetup/wizard/answer_checks.h"
#include "orvsetup/writers/answers_store.h"

namespace orvsetup {
namespace {

namespace missing {
constexpr std::string_view kFullName =
    "You must enter your full name before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kUserName =
    "You must enter your user name before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kHostName =
    "You must enter your host name before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kTimeZone =
    "You must enter your time zone before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kDomain =
    "You must enter your Domain Name before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kProvider =
    "You must enter a Provider Name before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kPhone =
    "You must enter a Provider Phone Number before Orvalis can run. Leave blank and continue "
    "anyway?";
constexpr std::string_view kLogin =
    "You must enter your User ID before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kMailHost =
    "You must enter your Mail host before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kMailUser =
    "You must enter your POP3 User ID before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kReplyTo =
    "You must enter a Reply-To Address before Orvalis can run. Leave blank and continue anyway?";
constexpr std::string_view kNewsHost =
    "You must enter your News Host before Orvalis can run. Leave blank and continue anyway?";
}  // namespace missing

namespace malformed {
constexpr std::string_view kUserName = "Your Username may not contain a space or a dot('.') .";
constexpr std::string_view kHostName = "Your HostName may not contain a space or a dot('.') .";
constexpr std::string_view kDomain =
    "Please enter a valid Domain Name that does not contain a space or begin with a dot ('.') .";
constexpr std::string_view kLogin = "Your Login ID should not contain a space.";
constexpr std::string_view kMailUser = "Your Mail UserID may not contain a space.";
constexpr std::string_view kMailAddress = "Your E-Mail Address should not contain a space.";
constexpr std::string_view kNewsUser = "Your News UserID may not contain a space.";
// Names that the files written at Finish could not hold as typed: a "]"
// would end the section header named by it, a "#" would cut the hosts line.
constexpr std::string_view kUserNameBracket = "Your Username may not contain a bracket(']') .";
constexpr std::string_view kHostNameHash = "Your HostName may not contain a hash('#') .";
constexpr std::string_view kDomainHash =
    "Please enter a valid Domain Name that does not contain a hash ('#') .";
constexpr std::string_view kProviderBracket = "Your Provider Name should not contain a bracket (']').";
}  // namespace malformed

// A rule a field's text must pass (an empty text passes every one), and the
// warning shown when it does not.
struct FieldRule {
  bool (*passes)(std::string_view);
  std::string_view message;
};

}  // namespace

// One run of a page's checks.
class PageRun {
 public:
  PageRun(Page page, WizardPort& port, PageCompleteFlags& flags,
          const std::function<bool()>& finish)
      : page_(page), port_(port), flags_(flags), finish_(finish) {}

  std::string Read(int id) { return port_.ReadField(id); }

  // An empty required field: true when the user answers Yes and the steps go on.
  bool Missing(int id, std::string_view question) {
    flags_.Set(PageIndex(page_), false);
    if (port_.AskYesNo(kMissingCaption, question, DefaultAnswer::kNo)) return true;
    port_.FocusAndSelect(id);
    return false;
  }

  // A malformed field: the page is refused.
  bool Malformed(int id, const std::string& text, std::string_view message) {
    port_.ShowWarning(kWarningCaption, message, {});
    port_.SetField(id, text);
    port_.FocusAndSelect(id);
    return false;
  }

  // Stores an answer; a write that fails keeps the user on the page, told so.
  bool Store(std::string_view answerKey, const std::string& value, int id) {
    if (StoreAnswer(answerKey, value)) return true;
    port_.ShowWarning(kWarningCaption, kAnswersNotSavedMessage, {std::string(kAnswersFile)});
    port_.FocusAndSelect(id);
    return false;
  }

  // A required field: asked about when empty, then stored.
  bool Required(int id, const std::string& text, std::string_view question,
                std::string_view answerKey) {
    if (text.empty() && !Missing(id, question)) return false;
    return Store(answerKey, text, id);
  }

  // A required field that must also pass rules, checked in order; the text
  // read when it is accepted.
  std::optional<std::string> CheckedRequired(int id, std::initializer_list<FieldRule> rules,
                                             std::string_view question, std::string_view answerKey) {
    std::string text = Read(id);
    for (const FieldRule& rule : rules) {
      if (!rule.passes(text)) {
        Malformed(id, text, rule.message);
        return std::nullopt;
      }
    }
    if (!Required(id, text, question, answerKey)) return std::nullopt;
    return text;
  }

  // A field that may stay empty: stored only when filled in, so that an
  // earlier answer (a password, say) stays.
  bool Optional(int id, const std::string& text, std::string_view answerKey) {
    return text.empty() || Store(answerKey, text, id);
  }

  // Puts a proposal into an empty field. A proposal longer than a field is
  // read back whole is not made: it would be stored cut short.
  void Propose(int id, const std::string& proposal) {
    if (proposal.size() <= kAnswerMaxLength && Read(id).empty()) port_.SetField(id, proposal);
  }

  // The finish the Done page runs; without one the page passes.
  bool Finish() const { return finish_ ? finish_() : true; }

  WizardPort& Port() { return port_; }

 private:
  Page page_;
  WizardPort& port_;
  PageCompleteFlags& flags_;
  const std::function<bool()>& finish_;
};

bool CheckNamePage(PageRun& run) {
  const std::string name = run.Read(IDC_FULLNAME);
  if (!run.Required(IDC_FULLNAME, name, missing::kFullName, key::kName)) return false;
  run.Propose(IDC_USERENV_USER, ProposeUserName(name));
  return true;
}

bool CheckEnvironmentPage(PageRun& run) {
  // The user name names the user's section of the mail settings.
  const auto user = run.CheckedRequired(
      IDC_USERENV_USER,
      {{HasNoDotOrSpace, malformed::kUserName}, {CanNameSection, malformed::kUserNameBracket}},
      missing::kUserName, key::kUserName);
  if (!user) return false;
  if (!run.CheckedRequired(
          IDC_USERENV_HOST,
          {{HasNoDotOrSpace, malformed::kHostName}, {HasNoHash, malformed::kHostNameHash}},
          missing::kHostName, key::kHostName))
    return false;

  // Any time-zone text is taken as it is.
  const std::string zone = run.Read(IDC_USERENV_ZONE);
  if (!run.Required(IDC_USERENV_ZONE, zone, missing::kTimeZone, key::kTimeZone)) return false;

  run.Propose(IDC_MAIL_USER, *user);
  run.Propose(IDC_ISP_USER, *user);
  return true;
}

bool CheckDnsPage(PageRun& run) {
  const auto domain = run.CheckedRequired(
      IDC_DOMAIN_NAME, {{IsDomainName, malformed::kDomain}, {HasNoHash, malformed::kDomainHash}},
      missing::kDomain, key::kDomain);
  if (!domain) return false;

  const std::string server = run.Read(IDC_DOMAIN_SERVER);
  if (!server.empty()) {
    const auto address = IsAddressText(server) ? NormaliseAddress(server) : std::nullopt;
    if (!address) {
      // The field keeps the text as typed.
      run.Port().ShowWarning(kWarningCaption, kNotAnAddressMessage, {server});
      run.Port().FocusAndSelect(IDC_DOMAIN_SERVER);
      return false;
    }
    run.Port().SetField(IDC_DOMAIN_SERVER, *address);
    // An empty field stores nothing: a server stored earlier stays.
    if (!run.Store(key::kNameServer, *address, IDC_DOMAIN_SERVER)) return false;
  }

  const std::string user = run.Read(IDC_USERENV_USER);
  run.Propose(IDC_MAIL_ADDRESS, user + "@" + *domain);
  run.Propose(IDC_NEWS_HOST, "news." + *domain);
  run.Propose(IDC_MAIL_HOST, "mail." + *domain);
  return true;
}

bool CheckProviderPage(PageRun& run) {
  // The provider name names the dial-up entry's section.
  if (!run.CheckedRequired(IDC_ISP_NAME, {{CanNameSection, malformed::kProviderBracket}},
                           missing::kProvider, key::kProvider))
    return false;
  const std::string phone = run.Read(IDC_ISP_PHONE);
  if (!run.Required(IDC_ISP_PHONE, phone, missing::kPhone, key::kProviderPhone)) return false;

  // A dot is refused with the same message as a blank.
  if (!run.CheckedRequired(IDC_ISP_USER, {{HasNoDotOrSpace, malformed::kLogin}}, missing::kLogin,
                           key::kProviderUser))
    return false;

  return run.Optional(IDC_ISP_PASSWORD, run.Read(IDC_ISP_PASSWORD), key::kProviderPassword);
}

bool CheckMailPage(PageRun& run) {
  const std::string host = run.Read(IDC_MAIL_HOST);
  if (!run.Required(IDC_MAIL_HOST, host, missing::kMailHost, key::kMailHost)) return false;

  if (!run.CheckedRequired(IDC_MAIL_USER, {{HasNoDotOrSpace, malformed::kMailUser}},
                           missing::kMailUser, key::kPopUser))
    return false;

  if (!run.Optional(IDC_MAIL_PASSWORD, run.Read(IDC_MAIL_PASSWORD), key::kPopPassword))
    return false;

  // The same message for a missing "@" or ".".
  const std::string address = run.Read(IDC_MAIL_ADDRESS);
  if (!address.empty() && !IsMailAddress(address))
    return run.Malformed(IDC_MAIL_ADDRESS, address, malformed::kMailAddress);
  return run.Required(IDC_MAIL_ADDRESS, address, missing::kReplyTo, key::kReplyTo);
}

bool CheckNewsPage(PageRun& run) {
  const std::string host = run.Read(IDC_NEWS_HOST);
  if (!run.Required(IDC_NEWS_HOST, host, missing::kNewsHost, key::kNewsHost)) return false;

  const std::string user = run.Read(IDC_NEWS_USER);
  if (!HasNoDotOrSpace(user)) return run.Malformed(IDC_NEWS_USER, user, malformed::kNewsUser);
  if (!run.Optional(IDC_NEWS_USER, user, key::kNewsUser)) return false;

  return run.Optional(IDC_NEWS_PASSWORD, run.Read(IDC_NEWS_PASSWORD), key::kNewsPassword);
}

bool CheckDonePage(PageRun& run) { return run.Finish(); }

bool ValidateCurrentPage(Page page, WizardPort& port, PageCompleteFlags& flags,
                         const std::function<bool()>& finish) {
  flags.Set(PageIndex(page), true);
  const PageCheck check = PageRecord(page).check;
  if (check == nullptr) return true;
  PageRun run(page, port, flags, finish);
  return check(run);
}

}  // namespace orvsetup
