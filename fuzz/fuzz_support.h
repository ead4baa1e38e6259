#pragma once
// What every fuzz target shares: one scratch directory for the process,
// files put into it and read back, and a check that stops the run with a
// message when an invariant breaks (libFuzzer then keeps the input).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/scratch_dir.h"

namespace orv_fuzz {

// What a profile read gives for a written value: no surrounding blanks, a
// pair of matching quotes taken off.
inline std::string ProfileValueAsRead(std::string_view value) {
  const std::string_view blanks = " \t\r\v\f\x1a";  // Ctrl-Z too
  const auto first = value.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  value = value.substr(first, value.find_last_not_of(blanks) - first + 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// The process's scratch directory, removed when the run ends.
inline const orv_test::fs::path& Scratch() {
  static orv_test::ScratchDir dir("orv-fuzz");
  if (!dir.Made()) std::abort();
  return dir.Path();
}

inline std::string PathIn(std::string_view name) { return (Scratch() / std::string(name)).string(); }

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "invariant broken at %s:%d: %s\n", file, line, what);
  std::abort();
}

// Without one of these a line break, a NUL or a CR in a field reaches a file.
inline bool IsSingleLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace orv_fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::orv_fuzz::Broken(#condition, __FILE__, __LINE__))
