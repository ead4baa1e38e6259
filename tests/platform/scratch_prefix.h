#pragma once
// A throw-away Wine-style prefix for one test: ROOT/dosdevices/c: -> ../drive_c
// and d: -> ../drive_d, with WINEPREFIX, windir and HOME pointing into it and
// the working directory at the root of drive c:.
//
// In the Windows build (run under Wine, in the build folder's own prefix)
// drive c: is the real one, which a test cannot swap: DriveC() is "C:\",
// windir the real Windows directory, and what a test adds to or changes in
// the roots of c:\ and c:\windows is taken away or put back afterwards.
// There is no drive d: there.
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
#include "platform/testing/process_state.h"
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

#ifdef _WIN32
// The entries of a folder's root and the bytes of its small files, to put
// back as they were.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir_, ignored)) {
      Kept kept{entry.path().filename().string(), std::nullopt, fs::perms::unknown};
      if (entry.is_regular_file(ignored) && entry.file_size(ignored) < (1u << 20)) {
        kept.bytes = orv_test::ReadFile(entry.path());
        kept.perms = fs::status(entry.path(), ignored).permissions();
      }
      kept_.push_back(std::move(kept));
    }
  }

  // Whether dir held a file of that name before the test.
  bool Held(const fs::path& file) const {
    std::error_code ignored;
    if (!fs::equivalent(file.parent_path(), dir_, ignored)) return false;
    const std::string name = file.filename().string();
    return std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.name == name; });
  }

  void Restore() const {
    std::error_code ignored;
    std::vector<fs::path> added;
    for (const auto& entry : fs::directory_iterator(dir_, ignored)) {
      const std::string name = entry.path().filename().string();
      if (std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.name == name; })) {
        added.push_back(entry.path());
      }
    }
    for (const fs::path& path : added) {
      fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
      for (auto it = fs::recursive_directory_iterator(path, ignored); it != fs::recursive_directory_iterator();
           it.increment(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
      fs::remove_all(path, ignored);
    }
    for (const Kept& k : kept_) {
      if (!k.bytes) continue;
      const fs::path path = dir_ / k.name;
      if (orv_test::ReadFile(path) == k.bytes && fs::status(path, ignored).permissions() == k.perms) continue;
      fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
      orv_test::PutFile(path, *k.bytes);
      fs::permissions(path, k.perms, ignored);
    }
  }

 private:
  struct Kept {
    std::string name;
    std::optional<std::string> bytes;
    fs::perms perms;
  };
  fs::path dir_;
  std::vector<Kept> kept_;
};

class ScratchPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = fs::current_path();
    dir_.emplace("orv-platform");
    ASSERT_TRUE(dir_->Made());
    root_ = dir_->Path();
    driveC_ = "C:\\";
    snapshots_.emplace_back(driveC_);
    snapshots_.emplace_back(driveC_ / "windows");
    fs::create_directories(root_ / "drive_d");
    fs::create_directories(root_ / "home");
    SetEnv("windir", "C:\\windows");
    SetEnv("HOME", (root_ / "home").string());
    fs::current_path(driveC_);
  }

  void TearDown() override {
    platform::testing::ForgetPrivateFiles();
    fs::current_path(savedCwd_);
    for (const FolderSnapshot& snapshot : snapshots_) snapshot.Restore();
    snapshots_.clear();
    env_.Restore();
    dir_.reset();
  }

  const fs::path& Root() const { return root_; }
  fs::path DriveC() const { return driveC_; }
  fs::path DriveD() const { return root_ / "drive_d"; }

 public:
  // The file at a path relative to the Linux build's prefix root
  // ("drive_c/windows/win.ini").
  fs::path At(const std::string& treePath) const {
    const std::string_view tree(treePath);
    if (tree.starts_with("drive_c")) return driveC_ / fs::path(tree.substr(std::min<std::size_t>(8, tree.size())));
    return root_ / treePath;
  }
  // Whether the file was there before the test (Wine's own files).
  bool WasThere(const fs::path& file) const {
    return std::any_of(snapshots_.begin(), snapshots_.end(), [&](const FolderSnapshot& s) { return s.Held(file); });
  }

 protected:
#else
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
    platform::testing::ResetDriveState();
  }

  void TearDown() override {
    platform::testing::ForgetPrivateFiles();
    fs::current_path(savedCwd_);
    env_.Restore();
    dir_.reset();
    platform::testing::ResetDriveState();
  }

  const fs::path& Root() const { return root_; }
  fs::path DriveC() const { return root_ / "drive_c"; }
  fs::path DriveD() const { return root_ / "drive_d"; }

 public:
  fs::path At(const std::string& treePath) const { return root_ / treePath; }
  bool WasThere(const fs::path&) const { return false; }

 protected:
#endif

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

  // The mode a file given mode ends up with: itself on Linux; on Windows,
  // which keeps only whether a file is read-only, 0666 or 0444 (private
  // files included: their ACL comes from their folder).
  static mode_t Kept(mode_t mode) {
#ifdef _WIN32
    return (mode & 0200) != 0 ? 0666 : 0444;
#else
    return mode;
#endif
  }

  static mode_t Mode(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.string().c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  // Names in dir, sorted (to see that no temporary file was left behind).
  std::vector<std::string> Names(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
#ifdef _WIN32
      // Without what Wine's c: held before the test (but its windows
      // folder, which the Linux build's scratch drive has too).
      if (WasThere(entry.path()) && entry.path().filename() != "windows") continue;
#endif
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::optional<orv_test::ScratchDir> dir_;
  orv_test::EnvironmentGuard env_;
  fs::path root_;
  fs::path savedCwd_;
#ifdef _WIN32
  fs::path driveC_;
  std::vector<FolderSnapshot> snapshots_;
#endif
};

}  // namespace platform::testing
