#pragma once
// Character classes and trimming in plain ASCII, the same under every C
// locale: bytes of 128 and above are never digits or white space.
#include <string_view>

namespace platform::ascii {

// White space as the C library's isspace knows it in the "C" locale: TAB,
// LF, VT, FF, CR and space.
inline constexpr std::string_view kSpaces = " \t\n\v\f\r";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The blanks inside one line: space and TAB.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a hexadecimal digit (either case), -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// text without the characters of set at its start, its end, or both.
constexpr std::string_view TrimLeft(std::string_view text, std::string_view set = kSpaces) {
  const auto first = text.find_first_not_of(set);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}
constexpr std::string_view TrimRight(std::string_view text, std::string_view set = kSpaces) {
  const auto last = text.find_last_not_of(set);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}
constexpr std::string_view Trim(std::string_view text, std::string_view set = kSpaces) {
  return TrimRight(TrimLeft(text, set), set);
}

}  // namespace platform::ascii
