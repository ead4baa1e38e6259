/*
 * Turns script text into tokens on demand: Next() lets SkipBlanksAndComments() step over space,
 * comments and preprocessor lines, then picks the token's kind from its first character.
 * Directives are handled during that skipping, so the caller sees only their effect on defines_
 * and on which file is being read. An include swaps the reading position for the start of the new
 * file and stacks the old one in suspended_; the end of the file pops it, so nested files come out
 * as one stream. Text that cannot be read is thrown as a Failure carrying line and file.
 */
#include "ui/resource_script/lexer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/ascii_chars.h"
#include "ui/resource_script/standard_names.h"

namespace ui::rc {
namespace {

// Without the UTF-8 byte-order mark, which is not part of a script.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

}  // namespace

// Text, file name and lookup are held as views or a reference, not copied, so the caller keeps
// them alive as long as the lexer and its tokens.
Lexer::Lexer(std::string_view text, std::string_view fileName, const IncludeLookup& includes)
    : text_(WithoutByteOrderMark(text)), file_(fileName), includes_(includes) {}

Token Lexer::Next() {
  SkipBlanksAndComments();
  Token t;
  // Line and file are taken after the skipping, which may have moved into or out of an include.
  t.line = line_;
  t.file = file_;
  if (pos_ >= text_.size()) return t;
  const char c = text_[pos_];
  if (c == '"') {
    t.kind = TokenKind::kString;
    t.text = ReadString();
    return t;
  }
  // The cast matters: a byte above 127 may be a negative char, which the cctype functions do not
  // accept.
  if (std::isdigit(static_cast<unsigned char>(c))) {
    t.kind = TokenKind::kNumber;
    t.number = ReadNumber();
    return t;
  }
  if (IsNameStart(c)) {
    t.kind = TokenKind::kName;
    t.text = ReadName();
    // L"..." is a wide string; the text is the same to us.
    if (t.text == "L" && pos_ < text_.size() && text_[pos_] == '"') {
      t.kind = TokenKind::kString;
      t.text = ReadString();
    }
    return t;
  }
  if (std::string_view(",|{}()+-~&").find(c) != std::string_view::npos) {
    t.kind = TokenKind::kPunct;
    t.text = std::string(1, c);
    ++pos_;
    return t;
  }
  throw Failure{line_, std::string("unexpected character '") + c + "'", file_};
}

bool Lexer::IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool Lexer::IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

void Lexer::SkipBlanksAndComments() {
  for (;;) {
    // A loop, since several nested files can end at the same point.
    if (pos_ >= text_.size()) {
      // The end of an included file goes on after its #include line.
      if (suspended_.empty()) return;
      ResumeIncluder();
      continue;
    }
    const char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
      atLineStart_ = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++pos_;
    } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
      // Kept so that an unclosed comment is reported where it opens, not at the end of the file.
      const int startLine = line_;
      pos_ += 2;
      while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
      }
      if (pos_ + 1 >= text_.size()) throw Failure{startLine, "comment not closed", file_};
      pos_ += 2;
    } else if (c == '#' && atLineStart_) {
      Preprocessor();
    } else {
      // Cleared only when a token follows. Blanks and block comments leave the flag set, so a '#'
      // after them still starts a directive.
      atLineStart_ = false;
      return;
    }
  }
}

// Gathers the logical line into lineText and leaves the final newline unread, so that
// SkipBlanksAndComments() counts it and sets atLineStart_ again.
void Lexer::Preprocessor() {
  const int directiveLine = line_;
  std::string lineText;
  while (pos_ < text_.size() && text_[pos_] != '\n') {
    if (text_[pos_] == '\\' && pos_ + 1 < text_.size() &&
        (text_[pos_ + 1] == '\n' || text_[pos_ + 1] == '\r')) {
      // Steps over the backslash, and over the '\r' of a CRLF ending; the newline itself is taken
      // next and counted. The break becomes one blank, so words on either side stay apart.
      pos_ += text_[pos_ + 1] == '\r' ? 2 : 1;
      if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
        ++line_;
      }
      lineText += ' ';
      continue;
    }
    lineText += text_[pos_++];
  }
  // A comment at the end of the line is not part of the value.
  if (const auto cut = lineText.find("//"); cut != std::string::npos) lineText.resize(cut);
  if (const auto cut = lineText.find("/*"); cut != std::string::npos) lineText.resize(cut);

  // Index 0 is the '#'; blanks between it and the directive are allowed, as in "#  define".
  std::size_t i = 1;
  auto skipBlanks = [&] {
    while (i < lineText.size() && (lineText[i] == ' ' || lineText[i] == '\t' || lineText[i] == '\r'))
      ++i;
  };
  auto word = [&] {
    const std::size_t start = i;
    while (i < lineText.size() && (std::isalnum(static_cast<unsigned char>(lineText[i])) || lineText[i] == '_'))
      ++i;
    return lineText.substr(start, i - start);
  };
  skipBlanks();
  const std::string directive = word();
  if (directive == "undef") {
    skipBlanks();
    defines_.erase(word());
    return;
  }
  if (directive == "include") {
    skipBlanks();
    if (i < lineText.size() && lineText[i] == '<') return;
    const std::size_t close = i < lineText.size() && lineText[i] == '"' ? lineText.find('"', i + 1)
                                                                        : std::string::npos;
    if (close == std::string::npos || close == i + 1)
      throw Failure{directiveLine, "expected \"file\" or <file> after #include", file_};
    Include(lineText.substr(i + 1, close - i - 1), directiveLine);
    return;
  }
  if (directive != "define") return;
  skipBlanks();
  const std::string name = word();
  // Only a parenthesis touching the name makes a macro function-like: "#define A(5)" is skipped,
  // while "#define A (5)" defines 5.
  if (name.empty() || (i < lineText.size() && lineText[i] == '(')) return;  // function-like
  std::string value = lineText.substr(i);
  // A body that is no simple number leaves defines_ as it was; a later numeric #define of the same
  // name replaces the earlier value.
  if (auto number = SimpleValue(value)) defines_[name] = *number;
}

// Only files still open count as a loop, so including one file twice in a row is allowed. Names
// are compared exactly as written.
void Lexer::Include(const std::string& name, int line) {
  if (name == file_ || std::any_of(suspended_.begin(), suspended_.end(),
                                   [&](const Source& s) { return s.file == name; }))
    throw Failure{line, "include loop: \"" + name + "\" is already being read", file_};
  const std::optional<std::string_view> text = includes_ ? includes_(name) : std::nullopt;
  if (!text) throw Failure{line, "cannot find include file \"" + name + "\"", file_};
  // pos_ already stands behind the directive here, so reading resumes at the rest of the including
  // file.
  suspended_.push_back({text_, pos_, line_, atLineStart_, file_});
  fileNames_.push_back(name);
  text_ = WithoutByteOrderMark(*text);
  file_ = fileNames_.back();
  pos_ = 0;
  line_ = 1;
  atLineStart_ = true;
}

void Lexer::ResumeIncluder() {
  // A reference into the stack: copy everything out before pop_back() ends its life.
  const Source& s = suspended_.back();
  text_ = s.text;
  pos_ = s.pos;
  line_ = s.line;
  atLineStart_ = s.atLineStart;
  file_ = s.file;
  suspended_.pop_back();
}

// Evaluated when the #define is read, so a macro naming another keeps that value even if the other
// is later undefined. "(-5)" loses its parentheses, then its sign, and gives -5; "A+1" is looked
// up as one name, is not found and gives nullopt.
std::optional<int64_t> Lexer::SimpleValue(std::string_view v) const {
  v = platform::ascii::Trim(v);
  while (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = platform::ascii::Trim(v.substr(1, v.size() - 2));
  bool negative = false;
  if (!v.empty() && v.front() == '-') {
    negative = true;
    v = platform::ascii::Trim(v.substr(1));
  }
  if (v.empty()) return std::nullopt;
  int64_t value = 0;
  if (std::isdigit(static_cast<unsigned char>(v.front()))) {
    std::size_t used = 0;
    if (!ParseNumber(v, &value, &used)) return std::nullopt;
    if (platform::ascii::Trim(v.substr(used)).size() != 0) return std::nullopt;
  } else {
    const std::string name(v);
    if (auto it = defines_.find(name); it != defines_.end()) {
      value = it->second;
    } else if (auto known = StandardNames().find(name); known != StandardNames().end()) {
      value = known->second;
    } else {
      return std::nullopt;
    }
  }
  return negative ? -value : value;
}

bool Lexer::ParseNumber(std::string_view s, int64_t* value, std::size_t* used) {
  int base = 10;
  std::size_t i = 0;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    i = 2;
  }
  uint64_t v = 0;
  // Fails on no digits, as in "0x", and on values beyond 64 bits. A leading zero does not mean
  // octal: "010" is 10.
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
  if (ec != std::errc() || end == s.data() + i) return false;
  i = static_cast<std::size_t>(end - s.data());
  while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u')) ++i;
  // A letter right after the number spoils it: "0x1FL" gives 31 with 5 characters used, but "12ab"
  // is refused.
  if (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) return false;
  *value = static_cast<int64_t>(v);
  *used = i;
  return true;
}

int64_t Lexer::ReadNumber() {
  int64_t value = 0;
  std::size_t used = 0;
  if (!ParseNumber(text_.substr(pos_), &value, &used)) {
    // Collects the whole word, so the message shows "12ab" and not just its digits.
    std::size_t end = pos_;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    throw Failure{line_, "bad number '" + std::string(text_.substr(pos_, end - pos_)) + "'", file_};
  }
  pos_ += used;
  return value;
}

std::string Lexer::ReadName() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
  return std::string(text_.substr(start, pos_ - start));
}

std::string Lexer::ReadString() {
  const int startLine = line_;
  ++pos_;  // opening quote
  std::string out;
  for (;;) {
    // Strings cannot span lines, which is why line_ needs no counting here.
    if (pos_ >= text_.size() || text_[pos_] == '\n') throw Failure{startLine, "string not closed", file_};
    const char c = text_[pos_++];
    if (c == '"') {
      if (pos_ < text_.size() && text_[pos_] == '"') {
        out += '"';
        ++pos_;
        continue;
      }
      return out;
    }
    if (c == '\\' && pos_ < text_.size()) {
      const char e = text_[pos_];
      switch (e) {
        case 'n': out += '\n'; ++pos_; continue;
        case 't': out += '\t'; ++pos_; continue;
        case 'r': out += '\r'; ++pos_; continue;
        case 'a': out += '\a'; ++pos_; continue;
        case '"': out += '"'; ++pos_; continue;
        case '\\': out += '\\'; ++pos_; continue;
        // Only the backslash is written and pos_ stays, so the next round reads the following
        // character as ordinary text: "\d" remains "\d".
        default: out += '\\'; continue;
      }
    }
    out += c;
  }
}

}  // namespace ui::rc
