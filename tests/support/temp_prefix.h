#pragma once
// A scratch Wine prefix for one test: a fresh directory holding system.reg.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "tests/support/scratch_dir.h"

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
  const std::string& Dir() const { return dir_; }
  std::string RegPath() const { return dir_ + "/system.reg"; }

  void WriteReg(const std::string& bytes) const { orv_test::PutFile(RegPath(), bytes); }
  // nullopt when there is no file.
  std::optional<std::string> ReadReg() const { return orv_test::ReadFile(RegPath()); }
  void MakeReadOnly() const { chmod(RegPath().c_str(), 0444); }

 private:
  orv_test::ScratchDir scratch_{"portswap"};
  std::string dir_ = scratch_.Path().string();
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
