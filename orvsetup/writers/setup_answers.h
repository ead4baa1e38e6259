#pragma once
// The wizard's answers: section [Config] of the suite's main settings file
// "orvmain.ini" in the Windows directory, one key per answer, plus the keys an
// installer or administrator sets for the wizard to read.
#include <array>
#include <cstddef>
#include <string_view>

namespace orvsetup {

inline constexpr std::string_view kAnswersFile = "orvmain.ini";
inline constexpr std::string_view kAnswersSection = "Config";
inline constexpr std::string_view kDebugSection = "Debug";

// Every answer and every value read for one is at most 79 characters (the
// suite's programs read them with 80-byte buffers).
inline constexpr std::size_t kAnswerLimit = 80;
inline constexpr std::size_t kAnswerMaxLength = kAnswerLimit - 1;

namespace key {
// Answers the pages write.
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kUserName = "UName";
inline constexpr std::string_view kHostName = "HName";
inline constexpr std::string_view kTimeZone = "TZ";
inline constexpr std::string_view kMailHost = "MailHost";
inline constexpr std::string_view kPopUser = "POPUser";
inline constexpr std::string_view kPopPassword = "POPPass";
inline constexpr std::string_view kReplyTo = "Reply-To";
inline constexpr std::string_view kNewsHost = "NewsHost";
inline constexpr std::string_view kNewsUser = "NewsUser";
inline constexpr std::string_view kNewsPassword = "NewsPass";
inline constexpr std::string_view kProvider = "Provider";
inline constexpr std::string_view kProviderPhone = "PPhone";
inline constexpr std::string_view kProviderUser = "PUserID";
inline constexpr std::string_view kProviderPassword = "PPassword";
// Kept for the suite; no page shows them.
inline constexpr std::string_view kAddress = "ip";
inline constexpr std::string_view kNetmask = "nm";
inline constexpr std::string_view kGateway = "gw";
inline constexpr std::string_view kDomain = "Domain";
inline constexpr std::string_view kNameServer = "DNS";
// "1" when every page was completed at the last Finish.
inline constexpr std::string_view kDone = "Done";

// Read, never written.
inline constexpr std::string_view kStack = "Stack";
inline constexpr std::string_view kWin95 = "Win95";
inline constexpr std::string_view kEtc = "ETC";
inline constexpr std::string_view kVxdFile = "NIVEX";
inline constexpr std::string_view kMailUserId = "userid";
inline constexpr std::string_view kStartupFile = "autoexec";
inline constexpr std::string_view kDefaultMailHost = "DefHost";

// [Debug]
inline constexpr std::string_view kTempInst95 = "tempinst95";
inline constexpr std::string_view kInst95 = "inst95";
}  // namespace key

// [Config] Stack names the suite's own stack with this (any letter case).
inline constexpr std::string_view kOwnStackName = "halvern";

// The answers in their table order: the site defaults are copied in this
// order, and every key but ip, nm and gw has a page field.
inline constexpr std::array<std::string_view, 20> kAnswerKeys = {
    key::kName,        key::kUserName,     key::kHostName,     key::kTimeZone,
    key::kMailHost,    key::kPopUser,      key::kPopPassword,  key::kReplyTo,
    key::kNewsHost,    key::kNewsUser,     key::kNewsPassword, key::kProvider,
    key::kProviderPhone, key::kProviderUser, key::kProviderPassword, key::kAddress,
    key::kNetmask,     key::kGateway,      key::kDomain,       key::kNameServer,
};

// One flag per wizard page, in page order: whether the last run of that
// page's checks found every required field filled in.
inline constexpr std::size_t kWizardPageCount = 8;

class PageCompleteFlags {
 public:
  void SetAll(bool complete) { flags_.fill(complete); }
  void Set(std::size_t page, bool complete) { flags_.at(page) = complete; }
  bool Get(std::size_t page) const { return flags_.at(page); }
  bool AllComplete() const {
    for (const bool flag : flags_)
      if (!flag) return false;
    return true;
  }

 private:
  std::array<bool, kWizardPageCount> flags_{};
};

}  // namespace orvsetup
