#pragma once
// A scratch prefix for the wizard's tests: the Windows directory on drive c:,
// and the environment variables the wizard reads cleared for the test and
// restored after it.
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvsetup/writers/setup_answers.h"
#include "platform/profile.h"
#include "tests/platform/scratch_prefix.h"

namespace orvsetup::testing {

namespace fs = std::filesystem;

class WizardPrefix : public platform::testing::ScratchPrefix {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    for (const char* name : {"ETC", "NIVEX", "USER", "HOSTNAME", "TZ"}) {
      const char* value = ::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    saved_.clear();
    ScratchPrefix::TearDown();
  }

  static void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

  fs::path Windows() const { return DriveC() / "windows"; }
  void PutWindowsFile(const std::string& name, const std::string& text) const {
    Put(Windows() / name, text);
  }

  // An answer of [Config] as the file holds it, or nullopt when it is absent.
  static std::optional<std::string> Answer(std::string_view key) {
    const std::string absent = "\x01";
    std::string value =
        platform::GetProfileString(kAnswersSection, key, absent, kAnswersFile, 4096);
    if (value == absent) return std::nullopt;
    return value;
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace orvsetup::testing
