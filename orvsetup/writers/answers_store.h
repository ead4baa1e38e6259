#pragma once
// Reading and writing the answers in "orvmain.ini" [Config], and reading the
// values the import takes from other profile files and the environment.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"

namespace orvsetup {

// How the wizard's logic shows a warning (an ownerless box with the
// exclamation icon and OK); format takes args for its "%s" in order.
class WarningSink {
 public:
  virtual ~WarningSink() = default;
  virtual void ShowWarning(std::string_view caption, std::string_view format,
                           const std::vector<std::string>& args) = 0;
};

// The caption of the wizard's warnings.
inline constexpr std::string_view kWarningCaption = "Orvalis";

// Shown when an answer cannot be written, with the file name for "%s".
inline constexpr std::string_view kAnswersNotSavedMessage =
    "Unable to save your setup answers in %s.";
// Shown when Finish cannot read the answers, with the file name for "%s".
inline constexpr std::string_view kAnswersNotReadMessage =
    "Unable to read your setup answers from %s.\nNothing was changed; please try Finish again.";
// Shown for a value that is longer than an answer may be; "%s" says where it was.
inline constexpr std::string_view kValueTooLongMessage =
    "%s is longer than 79 characters and was not used.";

// Writes one answer to [Config]. false when the file could not be written
// (or the value cannot be held by a profile line).
[[nodiscard]] bool StoreAnswer(std::string_view key, std::string_view value);
// An integer of [Config] (GetPrivateProfileInt).
uint32_t ReadAnswerNumber(std::string_view key, int def);

// Reads values whole. A value longer than the 79 characters an answer may
// hold is never cut: it counts as absent (nullopt) and the user is told once
// where it was, so nothing shortened is ever written back as if it were whole.
class ValueReader {
 public:
  explicit ValueReader(WarningSink& warnings) : warnings_(warnings) {}

  // A profile value, def when the file, section or key is missing.
  std::optional<std::string> Profile(std::string_view section, std::string_view key,
                                     std::string_view file, std::string_view def = {});
  std::optional<std::string> Answer(std::string_view key, std::string_view def = {});
  // An integer of [Config], as ReadAnswerNumber reads it.
  uint32_t AnswerNumber(std::string_view key, int def);

  // From here on Answer and AnswerNumber take the answers from one reading
  // of the answers file, so that none of them is read as empty because a
  // later read failed. false when the file cannot be read (nothing is kept).
  bool HoldAnswers();
  // Back to reading the file at each answer.
  void ReleaseAnswers() { held_.reset(); }
  // An environment variable; an unset one reads as empty.
  std::optional<std::string> Env(std::string_view name);
  // A value found elsewhere (a line of a file), checked the same way.
  std::optional<std::string> Checked(std::string text, std::string_view where);

 private:
  WarningSink& warnings_;
  std::set<std::string> reported_;
  std::optional<platform::ProfileSnapshot> held_;
};

}  // namespace orvsetup
