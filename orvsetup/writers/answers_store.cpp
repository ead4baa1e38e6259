#include "orvsetup/writers/answers_store.h"

#include "orvsetup/writers/setup_answers.h"
#include "platform/env.h"
#include "platform/profile.h"

namespace orvsetup {
namespace {

// Large enough that anything it cuts is still seen as too long.
constexpr std::size_t kWholeValueLimit = 4096;

}  // namespace

bool StoreAnswer(std::string_view key, std::string_view value) {
  // Every write of the answers file goes through here. The file holds the
  // passwords as typed (the suite's programs read them so); it is created
  // owner-only. Marking the file private by path, so that it stays so whoever
  // writes it, belongs here as well, before the write.
  return platform::WriteProfileString(kAnswersSection, key, value, kAnswersFile,
                                      platform::FileAccess::kPrivate);
}

uint32_t ReadAnswerNumber(std::string_view key, int def) {
  return platform::GetProfileInt(kAnswersSection, key, def, kAnswersFile);
}

std::optional<std::string> ValueReader::Profile(std::string_view section, std::string_view key,
                                                std::string_view file, std::string_view def) {
  std::string where = std::string(key) + " in [" + std::string(section) + "] of " +
                      std::string(file);
  return Checked(platform::GetProfileString(section, key, def, file, kWholeValueLimit), where);
}

std::optional<std::string> ValueReader::Answer(std::string_view key, std::string_view def) {
  return Profile(kAnswersSection, key, kAnswersFile, def);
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
