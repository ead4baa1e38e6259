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
#include <vector>

#include "platform/dos_paths.h"
#include "platform/private_files.h"
#include "tests/support/scratch_dir.h"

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
    dir_.emplace("orv-platform");  // made anew each time, so Renew() gets a fresh one
    ASSERT_TRUE(dir_->Made());
    root_ = dir_->Path();  // host paths come back resolved
    fs::create_directories(root_ / "dosdevices");
    fs::create_directories(root_ / "drive_c" / "windows");
    fs::create_directories(root_ / "drive_d");
    fs::create_directories(root_ / "home");
    fs::create_directory_symlink("../drive_c", root_ / "dosdevices" / "c:");
    fs::create_directory_symlink("../drive_d", root_ / "dosdevices" / "d:");
    SetEnv("WINEPREFIX", root_.string());
    SetEnv("windir", "c:\\windows");
    SetEnv("HOME", (root_ / "home").string());
    Keep("XDG_RUNTIME_DIR");
    fs::current_path(root_ / "drive_c");
    ResetDriveState();
  }

  void TearDown() override {
    ForgetPrivateFiles();
    fs::current_path(savedCwd_);
    env_.Restore();
    dir_.reset();
    ResetDriveState();
  }

  const fs::path& Root() const { return root_; }
  fs::path DriveC() const { return root_ / "drive_c"; }
  fs::path DriveD() const { return root_ / "drive_d"; }

  // Variables set or unset here get their old values back after the test.
  void SetEnv(const std::string& name, const std::string& value) { env_.Set(name, value); }
  void UnsetEnv(const std::string& name) { env_.Unset(name); }
  // A variable the test may change directly, restored all the same.
  void Keep(const std::string& name) { env_.Keep(name); }

  static void Put(const fs::path& file, const std::string& bytes) { orv_test::PutFile(file, bytes); }
  static std::string Get(const fs::path& file) { return orv_test::ReadFile(file).value_or(""); }

  // Back to a fresh prefix within one test (between the runs of a sweep).
  void Renew() {
    TearDown();
    SetUp();
  }

  static mode_t Mode(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.string().c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  // Names in dir, sorted (to see that no temporary file was left behind).
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::optional<orv_test::ScratchDir> dir_;
  orv_test::EnvironmentGuard env_;
  fs::path root_;
  fs::path savedCwd_;
};

}  // namespace platform::testing
