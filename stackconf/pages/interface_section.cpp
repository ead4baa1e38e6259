#include "stackconf/pages/interface_section.h"

#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {

// Reads words off the front of a value.
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : text_(text) {}

  std::string_view Word() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && !IsConsoleWhitespace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void SkipWhitespace() {
    while (pos_ < text_.size() && IsConsoleWhitespace(text_[pos_])) ++pos_;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Steps over the one character that ends the current word.
  void SkipSeparator() { ++pos_; }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  std::string_view Rest() const { return AtEnd() ? std::string_view() : text_.substr(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

bool IsSectionValuePresent(std::string_view value) { return value.size() > 3; }

InterfaceLine ParseInterfaceLine(std::string_view value) {
  InterfaceLine line;
  WordCursor cursor(value);
  line.name = cursor.Word();
  cursor.SkipWhitespace();
  line.address = cursor.Word();
  if (cursor.AtEnd()) return line;
  cursor.SkipSeparator();
  if (cursor.Peek() != 'n' && cursor.Peek() != 'N') return line;
  cursor.Word();  // the keyword itself
  cursor.SkipWhitespace();
  line.netmask = cursor.Word();
  return line;
}

RouteLine ParseRouteLine(std::string_view value) {
  RouteLine line;
  WordCursor cursor(value);
  cursor.Word();
  cursor.SkipWhitespace();
  cursor.Word();
  cursor.SkipWhitespace();
  line.gateway = cursor.Word();
  if (!cursor.AtEnd()) {
    cursor.SkipSeparator();
    line.metric = std::string(cursor.Rest());
  }
  return line;
}

std::string BuildInterfaceLine(std::string_view name, std::string_view address,
                               std::string_view netmask) {
  std::string line(name);
  line += ' ';
  line += address;
  if (!netmask.empty()) {
    line += " netmask ";
    line += netmask;
  }
  return line;
}

std::string BuildRouteLine(std::string_view gateway, std::string_view metric) {
  std::string line = "add default ";
  line += gateway;
  line += ' ';
  line += metric;
  return line;
}

}  // namespace stackconf
