#pragma once
// Reads profile files as Windows programs read them: Wine's own
// GetPrivateProfileStringA and GetPrivateProfileSectionNamesA, in a small
// MinGW-w64 program (wine_profile_read.c) run under Wine in the build
// folder's prefix. For the Linux tests of files that Windows programs read;
// every query goes in one Wine run, as a start of Wine takes a second or two.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"

namespace orv_test {

struct WineProfileQuery {
  std::filesystem::path file;
  std::string section;
  std::string key;
  // Instead of one value: the file's section names, each ended by a NUL.
  bool sectionNames = false;
};

// Whether the reader was built and Wine can be run: a test skips without them.
inline bool WineProfileReaderAvailable() {
#if defined(ORV_WINE_PROFILE_READ)
  return std::filesystem::exists(ORV_WINE_PROFILE_READ) && OnPath("wine") && OnPath("wineserver");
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

namespace wine_profile_detail {

// The reader's fields are hexadecimal, so that any byte passes.
inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
  }
  return out;
}

inline std::optional<std::string> FromHex(std::string_view hex) {
  if (hex == "-") return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

}  // namespace wine_profile_detail

// The answer to each query, nullopt for a missing key, in order; nullopt as
// a whole (with the reason in failure) when the reader could not be run.
// queryFile is where the queries are written for the reader.
inline std::optional<std::vector<std::optional<std::string>>> ReadProfileWithWine(
    const std::vector<WineProfileQuery>& queries, const std::filesystem::path& queryFile,
    std::string* failure = nullptr) {
#if defined(ORV_WINE_PROFILE_READ)
  using wine_profile_detail::Hex;
  std::string text;
  for (const WineProfileQuery& query : queries) {
    text += query.sectionNames ? "s " + Hex(WinePath(query.file)) + "  \n"
                               : "r " + Hex(WinePath(query.file)) + " " + Hex(query.section) + " " +
                                     Hex(query.key) + "\n";
  }
  std::ofstream(queryFile, std::ios::binary) << text;
  std::vector<std::string> env;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  // The first run makes the prefix, which takes a while.
  const ChildResult result =
      RunChild({"sh", ORV_WINE_RUN, ORV_WINE_PREFIX, ORV_WINE_PROFILE_READ, WinePath(queryFile)}, env, 300);
  std::vector<std::optional<std::string>> answers;
  std::istringstream lines(result.out);
  for (std::string line; result.exitStatus == 0 && std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    answers.push_back(wine_profile_detail::FromHex(line));
  }
  if (result.exitStatus != 0 || answers.size() != queries.size()) {
    if (failure)
      *failure = "exit status " + std::to_string(result.exitStatus) + ", output \"" + result.out +
                 "\", errors \"" + result.err + "\"";
    return std::nullopt;
  }
  return answers;
#else
  (void)queries;
  (void)queryFile;
  if (failure) *failure = "the reader was not built";
  return std::nullopt;
#endif
}

}  // namespace orv_test
