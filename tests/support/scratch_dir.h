#pragma once
// A fresh directory for one test, removed with everything in it afterwards
// (read-only files and folders included), and environment variables that get
// their old values back.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/windows_posix.h"

namespace orv_test {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  // A new directory under the system's temporary folder whose name begins
  // with prefix; Path() is empty when it could not be made.
  explicit ScratchDir(const std::string& prefix = "orv-test") {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = fs::canonical(pattern);
  }
  ~ScratchDir() { Remove(); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& Path() const { return path_; }
  bool Made() const { return !path_.empty(); }

  // Removes the directory now; a test may have taken away write or search
  // permissions, so they are given back first.
  void Remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(path_, ignored);
    path_.clear();
  }

 private:
  fs::path path_;
};

// Environment variables changed by a test, restored in reverse order when
// the guard goes (so a name changed twice ends with its first value).
class EnvironmentGuard {
 public:
  EnvironmentGuard() = default;
  ~EnvironmentGuard() { Restore(); }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  void Set(const std::string& name, const std::string& value) {
    Keep(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Keep(name);
    ::unsetenv(name.c_str());
  }
  // Remembers a variable that the code under test may change itself.
  void Keep(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  void Restore() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
    kept_.clear();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Writes bytes to file, making its folders first.
inline void PutFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The bytes of file; nullopt when it cannot be opened.
inline std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orv_test
