#pragma once
// A throw-away Wine-style prefix for one test: ROOT/dosdevices/c: -> ../drive_c
// and d: -> ../drive_d, with WINEPREFIX, windir and HOME pointing into it and
// the working directory at the root of drive c:.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/dos_paths.h"
#include "platform/private_files.h"

namespace platform::testing {

namespace fs = std::filesystem;

// Names parameterised cases after their name field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& testInfo) const {
    return testInfo.param.name;
  }
};

// Prints a case as its name, so test listings stay readable.
template <typename Case>
  requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class ScratchPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "orv-platform-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);  // host paths come back resolved
    fs::create_directories(root_ / "dosdevices");
    fs::create_directories(root_ / "drive_c" / "windows");
    fs::create_directories(root_ / "drive_d");
    fs::create_directories(root_ / "home");
    fs::create_directory_symlink("../drive_c", root_ / "dosdevices" / "c:");
    fs::create_directory_symlink("../drive_d", root_ / "dosdevices" / "d:");
    SaveEnv("WINEPREFIX");
    SaveEnv("windir");
    SaveEnv("HOME");
    SaveEnv("XDG_RUNTIME_DIR");
    ::setenv("WINEPREFIX", root_.c_str(), 1);
    ::setenv("windir", "c:\\windows", 1);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    fs::current_path(root_ / "drive_c");
    ResetDriveState();
  }

  void TearDown() override {
    ForgetPrivateFiles();
    fs::current_path(savedCwd_);
    for (const auto& [name, value] : savedEnv_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    ResetDriveState();
  }

  const fs::path& Root() const { return root_; }
  fs::path DriveC() const { return root_ / "drive_c"; }
  fs::path DriveD() const { return root_ / "drive_d"; }

  static void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  static std::string Get(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Back to a fresh prefix within one test (between the runs of a sweep).
  void Renew() {
    TearDown();
    SetUp();
  }

  static mode_t Mode(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  // Names in dir, sorted (to see that no temporary file was left behind).
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  void SaveEnv(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    savedEnv_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  fs::path root_;
  fs::path savedCwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

}  // namespace platform::testing
