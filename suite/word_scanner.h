#pragma once
// Words off the front of a configuration line (host, resolver and interface
// lines): a word is a run of characters that are not white space (TAB, LF,
// VT, FF, CR, space).
#include <cstddef>
#include <string_view>

#include "platform/ascii_chars.h"

namespace suite {

class WordScanner {
 public:
  explicit constexpr WordScanner(std::string_view text) : text_(text) {}

  // The word that starts here (empty at white space or the end).
  constexpr std::string_view Word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !platform::ascii::IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  // The word after the white space that starts here.
  constexpr std::string_view NextWord() {
    SkipWhitespace();
    return Word();
  }
  constexpr void SkipWhitespace() {
    while (pos_ < text_.size() && platform::ascii::IsSpace(text_[pos_])) ++pos_;
  }
  // Steps over one character, whatever it is (the one that ended a word).
  constexpr void SkipOne() {
    if (pos_ < text_.size()) ++pos_;
  }
  constexpr bool AtEnd() const { return pos_ >= text_.size(); }
  constexpr char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  constexpr std::string_view Rest() const { return AtEnd() ? std::string_view() : text_.substr(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// What follows a line's first word and the white space after it, to the end
// ("domain  example.com " gives "example.com ").
constexpr std::string_view ValueAfterFirstWord(std::string_view line) {
  WordScanner scanner(line);
  scanner.Word();
  scanner.SkipWhitespace();
  return scanner.Rest();
}

}  // namespace suite
