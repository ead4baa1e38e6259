#include "orvsetup/writers/answers_store.h"

#include "orvsetup/writers/setup_answers.h"
#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/private_files.h"
#include "platform/profile.h"

namespace orvsetup {
namespace {

// Large enough that anything it cuts is still seen as too long.
constexpr std::size_t kWholeValueLimit = 4096;

// Where a profile value was, as a warning names it.
std::string Where(std::string_view section, std::string_view key, std::string_view file) {
  return std::string(key) + " in [" + std::string(section) + "] of " + std::string(file);
}

}  // namespace

bool StoreAnswer(std::string_view key, std::string_view value) {
  // Every write of the answers file goes through here. The file holds the
  // passwords as typed (the suite's programs read them so), so it is marked
  // private: whoever writes it, it is created or kept owner-only.
  // A file that cannot be marked gets no password.
  const auto host = platform::ProfileFilePath(kAnswersFile);
  if (!host || !platform::MarkFilePrivate(*host)) return false;
  return platform::WriteProfileString(kAnswersSection, key, value, kAnswersFile);
}

uint32_t ReadAnswerNumber(std::string_view key, int def) {
  return platform::GetProfileInt(kAnswersSection, key, def, kAnswersFile);
}

std::optional<std::string> ValueReader::Profile(std::string_view section, std::string_view key,
                                                std::string_view file, std::string_view def) {
  return Checked(platform::GetProfileString(section, key, def, file, kWholeValueLimit),
                 Where(section, key, file));
}

std::optional<std::string> ValueReader::Answer(std::string_view key, std::string_view def) {
  if (!held_) return Profile(kAnswersSection, key, kAnswersFile, def);
  return Checked(held_->GetString(kAnswersSection, key, def, kWholeValueLimit),
                 Where(kAnswersSection, key, kAnswersFile));
}

uint32_t ValueReader::AnswerNumber(std::string_view key, int def) {
  if (!held_) return ReadAnswerNumber(key, def);
  return held_->GetInt(kAnswersSection, key, def);
}

bool ValueReader::HoldAnswers() {
  held_ = platform::ProfileSnapshot::Read(kAnswersFile);
  return held_.has_value();
}

std::optional<std::string> ValueReader::Env(std::string_view name) {
  return Checked(platform::GetEnv(name).value_or(std::string()),
                 "The environment variable " + std::string(name));
}

std::optional<std::string> ValueReader::Checked(std::string text, std::string_view where) {
  if (text.size() <= kAnswerMaxLength) return text;
  if (reported_.emplace(where).second)
    warnings_.ShowWarning(kWarningCaption, kValueTooLongMessage, {std::string(where)});
  return std::nullopt;
}

}  // namespace orvsetup
