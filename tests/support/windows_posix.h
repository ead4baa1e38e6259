#pragma once
// The few POSIX calls the tests' support uses, for the Windows build. The
// environment is set in the C library's copy and in Windows' own (which
// GetEnvironmentVariable reads, and which alone can hold an empty value).
#ifdef _WIN32
#include "platform/win32/windows_api.h"

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (overwrite == 0 && ::getenv(name) != nullptr) return 0;
  _putenv_s(name, value);
  return SetEnvironmentVariableA(name, value) ? 0 : -1;
}

inline int unsetenv(const char* name) {
  _putenv_s(name, "");
  SetEnvironmentVariableA(name, nullptr);
  return 0;
}

// mkdtemp: the trailing XXXXXX become random letters of a new directory.
inline char* mkdtemp(char* pattern) {
  std::string text(pattern);
  if (text.size() < 6 || text.compare(text.size() - 6, 6, "XXXXXX") != 0) return nullptr;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = text.size() - 6; i < text.size(); ++i) text[i] = kLetters[pick() % 36];
    if (CreateDirectoryA(text.c_str(), nullptr)) {
      text.copy(pattern, text.size());
      return pattern;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}
#endif
