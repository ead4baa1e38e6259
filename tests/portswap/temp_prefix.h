#pragma once
// A scratch Wine prefix for one test: a fresh directory holding system.reg.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace portswap_test {

// The head of a machine registry file as Wine writes it.
constexpr char kPreamble[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n";


class TempPrefix {
 public:
  TempPrefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "portswap-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~TempPrefix() {
    std::error_code ignored;
    if (std::filesystem::exists(RegPath())) std::filesystem::permissions(RegPath(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  TempPrefix(const TempPrefix&) = delete;
  TempPrefix& operator=(const TempPrefix&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string RegPath() const { return dir_ + "/system.reg"; }

  void WriteReg(const std::string& bytes) const {
    std::ofstream out(RegPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // nullopt when there is no file.
  std::optional<std::string> ReadReg() const {
    std::ifstream in(RegPath(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void MakeReadOnly() const { chmod(RegPath().c_str(), 0444); }

 private:
  std::string dir_;
};

// LF line ends turned into CR LF.
inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace portswap_test
