#pragma once
// Reads profile values as Windows programs read them: Wine's own
// GetPrivateProfileStringA, in a small MinGW-w64 program (wine_profile_read.c)
// run under Wine in the build folder's prefix. For the Linux tests of files
// that Windows programs read.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace orv_test {

struct WineProfileQuery {
  std::filesystem::path file;
  std::string section;
  std::string key;
};

// Whether the reader was built and Wine can be run: a test skips without them.
inline bool WineProfileReaderAvailable() {
#if defined(ORV_WINE_PROFILE_READ)
  const char* path = std::getenv("PATH");
  return std::filesystem::exists(ORV_WINE_PROFILE_READ) &&
         RunChild({"sh", "-c", "command -v wine"}, {"PATH=" + std::string(path ? path : "")})
                 .exitStatus == 0;
#else
  return false;
#endif
}

// A Linux path as Wine names it: drive Z: is the root of the file system.
inline std::string WinePath(const std::filesystem::path& path) {
  std::string text = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The value of each query, nullopt for a missing key, in order; nullopt as a
// whole (with the reason in failure) when the reader could not be run.
inline std::optional<std::vector<std::optional<std::string>>> ReadProfileWithWine(
    const std::vector<WineProfileQuery>& queries, std::string* failure = nullptr) {
#if defined(ORV_WINE_PROFILE_READ)
  std::vector<std::string> argv = {"sh", ORV_WINE_RUN, ORV_WINE_PREFIX, ORV_WINE_PROFILE_READ};
  for (const WineProfileQuery& query : queries) {
    argv.push_back(WinePath(query.file));
    argv.push_back(query.section);
    argv.push_back(query.key);
  }
  std::vector<std::string> env;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  // The first run makes the prefix, which takes a while.
  const ChildResult result = RunChild(argv, env, 300);
  std::vector<std::optional<std::string>> values;
  std::size_t start = 0;
  while (result.exitStatus == 0 && start < result.out.size()) {
    const std::size_t end = result.out.find('\n', start);
    if (end == std::string::npos) break;
    std::string value = result.out.substr(start, end - start);
    values.push_back(value == "\x01" ? std::nullopt : std::optional<std::string>(value));
    start = end + 1;
  }
  if (result.exitStatus != 0 || values.size() != queries.size()) {
    if (failure)
      *failure = "exit status " + std::to_string(result.exitStatus) + ", output \"" + result.out +
                 "\", errors \"" + result.err + "\"";
    return std::nullopt;
  }
  return values;
#else
  (void)queries;
  if (failure) *failure = "the reader was not built";
  return std::nullopt;
#endif
}

}  // namespace orv_test
