#pragma once
// Message texts filled in as wsprintf fills them: "%s" takes a text, "%c" a
// character, "%d" (or "%i") a signed number, "%u" an unsigned one, "%x" and
// "%X" hexadecimal; "%%" is a percent sign. Flags "-" and "0", a width and a
// precision work as in wsprintf; an "l" or "h" size prefix is accepted and
// changes nothing. A conversion this does not know stays as written.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace suite {

// One value for a placeholder.
class MessageArg {
 public:
  enum class Kind { kText, kChar, kNumber };

  MessageArg(std::string_view text) : kind_(Kind::kText), text_(text) {}
  MessageArg(const std::string& text) : kind_(Kind::kText), text_(text) {}
  MessageArg(const char* text) : kind_(Kind::kText), text_(text) {}
  MessageArg(char c) : kind_(Kind::kChar), number_(static_cast<unsigned char>(c)) {}
  MessageArg(int number) : kind_(Kind::kNumber), number_(number) {}
  MessageArg(long number) : kind_(Kind::kNumber), number_(number) {}
  MessageArg(unsigned number) : kind_(Kind::kNumber), number_(number) {}
  MessageArg(unsigned long number) : kind_(Kind::kNumber), number_(static_cast<int64_t>(number)) {}

  // The value for "%s": a character or number given there shows as text.
  std::string Text() const;
  // The value for the numeric conversions and "%c": a text gives 0.
  int64_t Number() const { return kind_ == Kind::kText ? 0 : number_; }

 private:
  Kind kind_;
  std::string_view text_;
  int64_t number_ = 0;
};

// format with args put in for its placeholders, in order. Each text put in
// for a "%s" is cut to at most valueLimit characters (never inside a UTF-8
// character); the format's own text, numbers and characters are never cut,
// so a message the program composes is shown whole. A placeholder without
// an argument adds nothing; a "%c" of the NUL character ends the message,
// as it ends the C string.
std::string FormatMessageText(std::string_view format, std::span<const MessageArg> args,
                              std::size_t valueLimit);
inline std::string FormatMessageText(std::string_view format, std::initializer_list<MessageArg> args,
                                     std::size_t valueLimit) {
  return FormatMessageText(format, std::span<const MessageArg>(args.begin(), args.size()), valueLimit);
}

}  // namespace suite
